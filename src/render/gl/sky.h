// The dimmed sky squares behind the level. Where they stand is the caller's
// (level/sky_follow.h moves the view's); render only loads and draws them.
#pragma once

#include <cstdint>

#include "level/vector_math.h"

// The 2 × 2 camera-facing square around position in grey 0.4. Leaves 2-D texturing
// enabled.
void DrawSky(uint32_t texture, const TPoint3f& position);

// Sky squares laid end to end along the level strip (Y), one of them around
// `anchor`, as many as cover Y [bottom, top], so no part of that range is left
// without a backdrop wherever the anchor is.
void DrawSkyStrip(uint32_t texture, const TPoint3f& anchor, double bottom, double top);
