// The object being placed or carried, drawn blended at its own position (the
// editor has moved it under the cursor, where a click will put it).
#pragma once

#include <cstdint>

#include "level/generators.h"
#include "level/guns.h"
#include "level/sprites.h"

struct RenderState;

// Turned by its angle, with its catalogue entry's texture.
void DrawSpritePreview(const RenderState& render, const TXObject& sprite);
// The generator icon at the generator's place, at the system's icon size.
void DrawGeneratorPreview(const RenderState& render, const TGenerator& generator,
                          const T_Generator_System& system);
// Exactly as the gun will look once placed (DrawGun).
void DrawGunPreview(const RenderState& render, const TGun& gun, int32_t font, float haloWidth);
