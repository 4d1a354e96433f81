// What a level picture draws with, loaded into the current context: the view's
// own images and font, so the picture shows the level as the editor does.
#pragma once

#include <string>

#include "picture_level.h"

class Renderer;

// From the data folder dataDir (ending in '/'): the image library, then into
// renderer the sky, the font, the sprite catalogue of dataDir/qirel_resurs/sprites,
// the generator icon and the gun image; the catalogue, the icon's size and the font
// go into level. False when the image library does not start.
bool PrepareDrawing(const std::string& dataDir, Renderer& renderer, PictureLevel& level);
