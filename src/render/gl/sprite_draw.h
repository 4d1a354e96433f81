// The sprite catalogue scan (LoadSpriteCatalogue is in render/render.h) and the sprites' draws in
// the two passes. (The sprites' motion, UpdateSprites, is level logic and lives in
// level/sprites.h.)
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level/sprites.h"

// Adds each file of folder matching pattern (case-insensitive, by name; an empty
// pattern matches all) as a catalogue entry; subfolders are skipped, and a file
// that does not load is added all the same (see LoadTextureSized).
void ScanSpriteFolder(T_XObject_System& system, const std::string& folder,
                      const std::string& pattern, const std::function<void()>& pumpMessages);

// Draws the sprites of rows b..b+2 blended at their shown poses; returns how many
// it drew.
int32_t DrawSprites(const T_XObject_System& system, int32_t b);

// Draws the sprites of rows b..b+2 in their pick colours at their authored places
// (texturing is off in the pick pass).
void DrawSpritesForPicking(const T_XObject_System& system, int32_t b);
