// The dimmed sky square behind the level. Where it stands is the application's
// (level/sky_follow.h moves it); render only loads and draws it.
#pragma once

#include <cstdint>

#include "level/vector_math.h"

// First draw of the visible pass: the 2 × 2 camera-facing square around position in
// grey 0.4. Leaves 2-D texturing enabled.
void DrawSky(uint32_t texture, const TPoint3f& position);
