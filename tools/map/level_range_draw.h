// The one place where a picture meets the view's drawing code: it sets up the
// drawers' images and font, and draws a range of the level with them into the
// current framebuffer. The drawers still read some of the editor's shared values
// (data folder, font, sky square, camera row, scrolling); they are set here only.
#pragma once

#include <string>

#include "picture_level.h"

// Sets up what the drawers need in the current context, from the data folder
// dataDir (ending in '/'): the image library, sky, font, the sprite catalogue of
// dataDir/qirel_resurs/sprites, the generator icon and the gun image. False
// when the image library does not start.
bool PrepareDrawing(const std::string& dataDir, PictureLevel& level);

// Draws [left, right] × [bottom, top] of the level into the current framebuffer's
// viewport: the dimmed sky squares laid end to end along the strip (unless
// sky is false), then the sprites, the boxes of sprites without an image, the
// generators and the guns, with the saved motion state. Only the rows whose
// objects can reach into the range are visited.
void DrawLevelRange(PictureLevel& level, double left, double right, double bottom, double top,
                    bool sky);
