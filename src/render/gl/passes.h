// The two passes of a frame (Renderer::RenderPickPass and RenderFrame) and what
// they share.
#pragma once

#include <string>

#include "render/frame_types.h"

struct RenderState;

// Clears, sets the camera, draws what `target` names within `area`, then reads depth
// and colour under the cursor. Does not swap.
CursorReadout PickPass(RenderState& render, const FrameView& view, const Level& level,
                       PickTarget target, PickArea area);

// The visible picture: sky, the grid (when asked), the objects kind by kind in the drawing order
// (render/gl/kind_draws.h), the preview, the outlines and the two text lines, then glFinish.
// Returns the number of sprites drawn.
int32_t VisiblePass(RenderState& render, const FrameView& view, const Level& level,
                    const Preview& preview, const SelectionOutline& outline);

// Reads the cursor pixel of whatever the bound buffer holds, through the current
// matrices.
CursorReadout ReadCursorPixel(const FrameView& view);

// The world point under a panel pixel (origin top left), from the depth there and
// the current viewport and matrices; where nothing was drawn (the far depth), the
// point of the level plane Z = 0 on the pixel's ray.
TPoint3f UnprojectCursor(int x, int y);

// The view's camera line: "Camera.Y=" and the position with at most 4 decimals.
std::string CameraLine(float cameraY);
