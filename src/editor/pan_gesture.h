// Moving the view by hand: a drag with the middle button, or with the left one
// while Space is held, takes the level along with the pointer. Plain functions
// of the view at the press, so a pan can be checked without a window.
#pragma once

#include "render/frame_types.h"

// A pan under way: the view as it was when the button went down, and the view
// pixel (device pixels from the top left) it went down at.
struct PanStart {
  FrameView view;
  int x = 0, y = 0;
};

// The camera with the pointer at view pixel (x, y): the level point that was
// under the press is under the pointer again, the height unchanged. As every
// move, the camera stops at the level's start and sideways at ClampCameraX
// (editor/camera_moves.h); there the point stays behind.
TCamera CameraAfterPan(const PanStart& start, int x, int y);
