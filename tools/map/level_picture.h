// The level strip drawn from straight above by the view's own drawers, into the
// framebuffer of an offscreen context, in tiles of at most the context's largest
// side, joined row by row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "drawing_setup.h"
#include "picture_level.h"

class OffscreenGl;
class Renderer;

// Where the picture lies on the level plane, in whole pixels.
struct PictureArea {
  double left = 0, bottom = 0;  // world X and Y of the lower left corner
  int pxPerUnit = 0;
  int width = 0, height = 0;  // pixels
  double Top() const { return bottom + static_cast<double>(height) / pxPerUnit; }
  double Right() const { return left + static_cast<double>(width) / pxPerUnit; }
};

// The whole width and [fromY, toY] (toY rounded up to a whole pixel).
PictureArea PictureAreaOf(double fromY, double toY, int pxPerUnit);

struct PictureOptions {
  bool sky = true;
  int tileHeight = 0;  // pixels; 0 for the largest the context allows
};

// Draws the area tile by tile with renderer (prepared by PrepareDrawing) and hands
// over its RGB rows, top row first; stops when row returns false. False with the
// reason in error when the picture cannot be drawn here or the rows were refused.
using PictureRowSink = std::function<bool(const uint8_t* rgb)>;
bool RenderLevelPicture(OffscreenGl& gl, Renderer& renderer, const PictureLevel& level,
                        const PictureArea& area, const PictureOptions& options,
                        const PictureRowSink& row, std::string& error);
