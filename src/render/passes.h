// The two passes of a frame: the pick pass with the one-pixel cursor readout, and
// the visible pass. Both draw into the back buffer of the current context.
#pragma once

#include <cstdint>

#include "render/vector_math.h"

// Where the pick pass draws: the pixel under the cursor (MouseX, MouseY), the only
// one ever read back, or the whole view.
enum class PickArea { CursorPixel, WholeView };

// Clears, sets the camera and draws what the editing mode can pick: nothing (mode
// 0), the white pick surface (placing, or carrying an object), or the pick colours
// of the mode's objects, within `area`. Does not swap.
void RenderPickPass(PickArea area = PickArea::CursorPixel);

struct CursorReadout {
  TPoint3f world;      // the point under the cursor
  int32_t picked = 0;  // the object number under the cursor, 0 for none
};

// Reads depth and colour under (MouseX, MouseY) of the buffer the pick pass drew,
// and stores them in CursorWorld and PickedNumber.
CursorReadout ReadCursorPixel();

// The world point under a panel pixel (origin top left), from the depth there and
// the current viewport and matrices; over empty space it lies on the far plane.
TPoint3f UnprojectCursor(int x, int y);

// The visible picture: sky, sprites (with their motion), generators, guns, the
// preview of the object being placed or carried and the two text lines, then
// glFinish. The caller swaps the buffers and shows CameraRow().
void RenderFrame();
