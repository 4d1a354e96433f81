// The guns' draws (InitGuns is in render/render.h) in the two passes.
#pragma once

#include <cstdint>

#include "level/guns.h"

// The turn a gun is drawn with, in degrees: Angle + 90, so that a gun at Angle 0
// lies across the level (the image's length runs along X).
float DrawnGunTurn(const TGun& gun);

// One gun, its look decided by its Version alone (a record read from a map file
// has no texture): version 1 is the system's gun image; any other version a white
// rectangle with its version number on it, upright, in `font` with the label halo
// `haloWidth` wide (see DrawLabel). Width and Height are along the gun's own axes,
// turned by DrawnGunTurn. Expects the state of BeginBlendedObjects and leaves it so.
void DrawGun(const TGun& gun, const TGun_System& system, int32_t font, float haloWidth);

// Guns of rows b..b+2 blended, each drawn by DrawGun.
void DrawGuns(const TGun_System& system, int32_t b, int32_t font, float haloWidth);

// The unturned rectangles (Width along X, Height along Y) in pick colours.
void DrawGunsForPicking(const TGun_System& system, int32_t b);
