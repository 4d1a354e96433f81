// Scaling an image down by a whole factor before it becomes a texture, so a huge
// picture costs the editor no more than one of the largest size it draws.
#pragma once

#include <cstdint>
#include <vector>

struct ScaledImage {
  std::vector<uint8_t> pixels;  // packed rows, the source's channels
  int width = 0;
  int height = 0;
};

// The smallest whole factor that brings both sides to at most maxSide (1 when they
// already fit).
int DownscaleFactor(int width, int height, int maxSide);

// Each pixel of the result is the rounded mean of a factor × factor box of the
// source (boxes at the right and bottom edges may be smaller), so the result is
// ceil(width / factor) × ceil(height / factor) and keeps the aspect.
//   pixels: rows of width × channels bytes.
ScaledImage DownscaleImage(const uint8_t* pixels, int width, int height, int channels, int factor);
