// Level records as tests set them up: where the object stands and the few fields
// a test names; every other field as a new record has it.
#pragma once

#include <cstdint>
#include <string_view>

#include "level/level.h"

TXObject SpriteAt(float x, float y, std::string_view fileName = {});
// A sprite of the given world size; its aspect follows from the size, as the
// editor's own sprites have it.
TXObject SizedSpriteAt(float x, float y, float width, float height, std::string_view fileName = {});
TGenerator GeneratorAt(float x, float y);
TGun GunAt(float x, float y, int32_t version = 0);
