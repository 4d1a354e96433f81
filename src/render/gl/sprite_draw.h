// The sprites' draws in the two passes. (The catalogue's load is in
// render/gl/level_images.h; the sprites' motion, UpdateSprites, is level logic and
// lives in level/sprites.h.)
#pragma once

#include <cstdint>

#include "level/sprites.h"

struct RenderState;

// Draws the sprites of the rows given blended at their shown poses, each with its
// catalogue entry's texture (none for a sprite whose image is not in the
// catalogue); returns how many it drew.
int32_t DrawSprites(const RenderState& render, const T_XObject_System& system, RowRange rows);

// Draws the sprites of the rows given in their pick colours at their authored places
// (texturing is off in the pick pass).
void DrawSpritesForPicking(const RenderState& render, const T_XObject_System& system,
                           RowRange rows);
