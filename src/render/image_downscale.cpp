/*
 * Shrinks an 8-bit image by averaging square boxes of source pixels. DownscaleFactor picks a box
 * side that DownscaleImage can take as its factor. The sums cover one band of source rows at a
 * time, so the working memory beyond the result is a single output row of sums.
 */
#include "render/image_downscale.h"

#include <algorithm>
#include <cstddef>

int DownscaleFactor(int width, int height, int maxSide) {
  const int longer = std::max(width, height);
  if (maxSide <= 0 || longer <= maxSide) return 1;
  // Rounds the quotient up: 5000 against 2048 gives 7047 / 2048 = 3, and ceil(5000 / 3) = 1667
  // fits, where a factor of 2 would leave 2500.
  return (longer + maxSide - 1) / maxSide;
}

ScaledImage DownscaleImage(const uint8_t* pixels, int width, int height, int channels, int factor) {
  ScaledImage out;
  if (pixels == nullptr || width <= 0 || height <= 0 || channels <= 0 || factor <= 0) return out;
  out.width = (width + factor - 1) / factor;
  out.height = (height + factor - 1) / factor;
  const size_t outRow = static_cast<size_t>(out.width) * channels;
  const size_t inRow = static_cast<size_t>(width) * channels;
  out.pixels.resize(outRow * out.height);
  // One output row at a time: the box sums of its source rows, then their means.
  std::vector<uint32_t> sums(outRow);
  for (int oy = 0; oy < out.height; ++oy) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y0 = oy * factor, y1 = std::min(y0 + factor, height);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = pixels + static_cast<size_t>(y) * inRow;
      for (int x = 0; x < width; ++x) {
        uint32_t* sum = &sums[static_cast<size_t>(x / factor) * channels];
        const uint8_t* p = row + static_cast<size_t>(x) * channels;
        for (int c = 0; c < channels; ++c) sum[c] += p[c];
      }
    }
    uint8_t* dst = &out.pixels[static_cast<size_t>(oy) * outRow];
    for (int ox = 0; ox < out.width; ++ox) {
      const int boxWidth = std::min(factor, width - ox * factor);
      // Boxes cut off by an edge divide by the pixels they really hold: width 5 with factor 2
      // gives boxes 2, 2 and 1 wide.
      const uint32_t count = static_cast<uint32_t>(boxWidth * (y1 - y0));
      for (int c = 0; c < channels; ++c) {
        const size_t at = static_cast<size_t>(ox) * channels + c;
        // Half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2.
        dst[at] = static_cast<uint8_t>((sums[at] + count / 2) / count);
      }
    }
  }
  return out;
}
