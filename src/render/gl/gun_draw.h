// The guns' draws (InitGuns is in render/render.h) in the two passes.
#pragma once

#include <cstdint>

#include "level/guns.h"

// Guns of rows b..b+2 blended, each turned by Angle + 90 degrees, so a gun at
// Angle 0 lies across the level.
void DrawGuns(const TGun_System& system, int32_t b);

// The unturned rectangles (Width along X, Height along Y) in pick colours.
void DrawGunsForPicking(const TGun_System& system, int32_t b);
