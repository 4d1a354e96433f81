// Small pictures of the catalogue's images for the sprite list, made from the
// pixels the loader has just decoded, so no image is read twice.
#pragma once

#include <cstdint>

#include "render/frame_types.h"

// The picture scaled down by a whole factor to at most maxSide on either side
// (box means, the aspect kept), as RGBA rows top row first.
//   pixels: rows of width × channels bytes (3: RGB, 4: RGBA), the bottom row
//   first when bottomRowFirst.
ThumbnailPixels MakeThumbnail(const uint8_t* pixels, int width, int height, int channels,
                              bool bottomRowFirst, int maxSide = kCatalogueThumbnailSide);
