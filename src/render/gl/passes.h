// The two passes of a frame (declared in render/render.h) and what they share.
#pragma once

#include <string>

#include "render/render.h"

// The world point under a panel pixel (origin top left), from the depth there and
// the current viewport and matrices; where nothing was drawn (the far depth), the
// point of the level plane Z = 0 on the pixel's ray.
TPoint3f UnprojectCursor(int x, int y);

// The view's camera line: "Camera.Y=" and the position with at most 4 decimals.
std::string CameraLine(float cameraY);
