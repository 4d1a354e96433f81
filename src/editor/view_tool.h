// A tool: what the mouse and the keys do on the level view in one editing mode.
// The window hands the current tool the view's events; the tool holds whatever
// its gesture has begun and makes the undo commands. Cancel puts everything back.
#pragma once

#include <cstdint>

#include "level/vector_math.h"

// Where the pointer is when the view reports an event: the object under it (the
// pick pass's number, 0 for none) and its point on the level.
struct ViewPointer {
  int32_t picked = 0;
  TPoint3f world;
  bool shift = false;
};

class ViewTool {
 public:
  virtual ~ViewTool() = default;

  // The left button went down.
  virtual void Press(const ViewPointer& /*pointer*/) {}
  // The pointer is over `world` now (each frame's new readout).
  virtual void Follow(const TPoint3f& /*world*/) {}
  // The left button came up; dragged: it moved beyond a click's slop since the
  // press; inside: it is over the view.
  virtual void Release(const ViewPointer& pointer, bool dragged, bool inside) = 0;
  // A click on the view.
  virtual void Click(const ViewPointer& pointer) = 0;
  // An arrow key: the selection moves by (dx, dy) world units; a held key's
  // repeats are one step.
  virtual void Nudge(float /*dx*/, float /*dy*/, bool /*repeated*/) {}
  // Ends whatever the tool's gesture began, putting everything back as it was;
  // false when nothing was going on.
  virtual bool Cancel() { return false; }
};
