// A tool: what the mouse and the keys do on the level view in one editing mode.
// Tools are registered with the tool manager (editor/tool_manager.h), which hands
// the current mode's tool the view's events; the tool holds whatever its gesture
// has begun and makes the undo commands, and says what its right-click menu holds
// and what the status bar tells of it. Cancel puts everything back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/vector_math.h"

// Where the pointer is when the view reports an event: the object under it (the
// pick pass's number, 0 for none) and its point on the level.
struct ViewPointer {
  int32_t picked = 0;
  TPoint3f world;
  bool shift = false;
  bool alt = false;  // held at the press: the crowd's gestures (editor/crowd_pick.h)
};

// The entries a tool's right-click menu may hold; the window gives each its
// action.
enum class ToolMenuItem {
  Cut,
  Copy,
  Paste,
  Duplicate,
  Delete,
  SelectAll,
  BringToFront,
  BringForward,
  SendBackward,
  SendToBack,
  Cancel,  // enabled while the tool is Busy
  Separator,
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
  // The right button went down, before the menu shows.
  virtual void RightPress(const ViewPointer& /*pointer*/) {}
  // An arrow key: the selection moves by (dx, dy) world units; a held key's
  // repeats are one step.
  virtual void Nudge(float /*dx*/, float /*dy*/, bool /*repeated*/) {}
  // Ends whatever the tool's gesture began, putting everything back as it was;
  // false when nothing was going on.
  virtual bool Cancel() { return false; }
  // True while a gesture is going on that Cancel would end.
  virtual bool Busy() const { return false; }
  // The right-click menu: by default the Edit actions over the choice and Cancel.
  virtual std::vector<ToolMenuItem> MenuItems() const;
  // What the status bar says of the tool now (UTF-8): how to use it, what it
  // holds.
  virtual std::string StatusText() const { return {}; }
};
