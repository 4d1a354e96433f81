// A range of the level drawn from straight above by the view's own drawers, for
// pictures of the level strip (Renderer::DrawLevelRange).
#pragma once

#include "render/frame_types.h"

struct RenderState;

// Clears and draws the range: the sky (when asked), then each kind in the drawing
// order (the missing images after the sprites), with their saved motion state,
// then glFinish.
void DrawLevelRange(RenderState& render, const LevelRangeView& view, const Level& level);
