// The sprite catalogue scan and the sprites' draws in the two passes. (The sprites'
// motion, UpdateSprites, is level logic and lives in level/sprites.h.)
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level/sprites.h"

// Every "*.jpg" of ProgramDir + "qirel_resurs/sprites/", then every "*.png", then
// the row tables. pumpMessages runs before each folder entry so the window stays
// responsive while many images load.
void LoadSpriteCatalogue(T_XObject_System& system, const std::function<void()>& pumpMessages = {});
// How many files LoadSpriteCatalogue would load now (for its progress).
int32_t CountCatalogueFiles();

// Adds each file of folder matching pattern (case-insensitive, by name; an empty
// pattern matches all) as a catalogue entry; subfolders are skipped, and a file
// that does not load is added all the same (see LoadTextureSized).
void ScanSpriteFolder(T_XObject_System& system, const std::string& folder,
                      const std::string& pattern, const std::function<void()>& pumpMessages);

// Draws the sprites of rows b..b+2 blended and counts them in DrawnCount.
void DrawSprites(T_XObject_System& system, int32_t b);

// Draws the sprites of rows b..b+2 in their pick colours (texturing is off in the
// pick pass).
void DrawSpritesForPicking(const T_XObject_System& system, int32_t b);
