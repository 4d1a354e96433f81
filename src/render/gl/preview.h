// The object being placed or carried, drawn blended at its own position (the
// editor has moved it under the cursor, where a click will put it).
#pragma once

#include "level/generators.h"
#include "level/guns.h"
#include "level/sprites.h"

void DrawSpritePreview(const TXObject& sprite);  // turned by its angle
// The generator icon of the system at the generator's place.
void DrawGeneratorPreview(const TGenerator& generator, const T_Generator_System& system);
void DrawGunPreview(const TGun& gun);  // its own texture and size, unturned
