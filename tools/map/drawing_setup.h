// What a level picture draws with, loaded into the current context: the view's
// own images and font, so the picture shows the level as the editor does.
#pragma once

#include <string>

#include "picture_level.h"

// From the data folder dataDir (ending in '/'): the image library, sky, font, the
// sprite catalogue of dataDir/qirel_resurs/sprites, the generator icon and the gun
// image, into level. False when the image library does not start.
bool PrepareDrawing(const std::string& dataDir, PictureLevel& level);
