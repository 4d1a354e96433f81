// The object being placed or carried, drawn blended at its own position (the
// editor has moved it under the cursor, where a click will put it).
#pragma once

#include <cstdint>

#include "level/generators.h"
#include "level/guns.h"
#include "level/sprites.h"

void DrawSpritePreview(const TXObject& sprite);  // turned by its angle
// The generator icon of the system at the generator's place.
void DrawGeneratorPreview(const TGenerator& generator, const T_Generator_System& system);
// Exactly as the gun will look once placed (DrawGun).
void DrawGunPreview(const TGun& gun, const TGun_System& system, int32_t font, float haloWidth);
