// The two passes of a frame (declared in render/render.h) and what they share.
#pragma once

#include "render/render.h"

// The world point under a panel pixel (origin top left), from the depth there and
// the current viewport and matrices; over empty space it lies on the far plane.
TPoint3f UnprojectCursor(int x, int y);
