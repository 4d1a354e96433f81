// The guns' draws in the two passes (the gun image's load is in
// render/gl/level_images.h).
#pragma once

#include <cstdint>

#include "level/guns.h"

struct RenderState;

// The turn a gun is drawn with, in degrees: Angle + 90, so that a gun at Angle 0
// lies across the level (the image's length runs along X).
float DrawnGunTurn(const TGun& gun);

// One gun, its look decided by its Version alone: version 1 is the renderer's gun
// image; any other version a white rectangle with its version number on it,
// upright, in `font` with the label halo `haloWidth` wide (see DrawLabel). Width and
// Height are along the gun's own axes, turned by DrawnGunTurn. Expects the state of
// BeginBlendedObjects and leaves it so.
void DrawGun(const RenderState& render, const TGun& gun, int32_t font, float haloWidth);

// Guns of the rows given blended, each drawn by DrawGun.
void DrawGuns(const RenderState& render, const TGun_System& system, RowRange rows, int32_t font,
              float haloWidth);

// The unturned rectangles (Width along X, Height along Y) in pick colours.
void DrawGunsForPicking(const RenderState& render, const TGun_System& system, RowRange rows);
