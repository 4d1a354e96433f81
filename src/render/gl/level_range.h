// A range of the level drawn from straight above by the view's own drawers, for
// pictures of the level strip (Renderer::DrawLevelRange).
#pragma once

#include "render/frame_types.h"

struct RenderState;

// Clears and draws the range: the sky (when asked), the sprites, the missing images,
// the generators and the guns, with their saved motion state, then glFinish.
void DrawLevelRange(RenderState& render, const LevelRangeView& view, const Level& level);
