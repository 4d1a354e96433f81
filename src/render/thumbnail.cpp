/*
 * Shrinks decoded RGB or RGBA pixels and rewrites them as RGBA rows from the top down. The
 * shrinking comes first, so the flip and the added alpha touch only the small picture.
 */
#include "render/thumbnail.h"

#include <cstddef>

#include "render/image_downscale.h"

ThumbnailPixels MakeThumbnail(const uint8_t* pixels, int width, int height, int channels,
                              bool bottomRowFirst, int maxSide) {
  constexpr int kRgba = 4;
  constexpr uint8_t kOpaque = 255;
  ThumbnailPixels thumbnail;
  if (channels != 3 && channels != kRgba) return thumbnail;
  const ScaledImage scaled =
      DownscaleImage(pixels, width, height, channels, DownscaleFactor(width, height, maxSide));
  // An unsupported channel count above or an empty scaled image here returns the thumbnail without
  // pixels.
  if (scaled.pixels.empty()) return thumbnail;
  thumbnail.width = scaled.width;
  thumbnail.height = scaled.height;
  thumbnail.rgba.resize(size_t(scaled.width) * size_t(scaled.height) * kRgba);
  for (int y = 0; y < scaled.height; ++y) {
    // With 4 scaled rows stored bottom first, output row 0 reads row 3.
    const int from = bottomRowFirst ? scaled.height - 1 - y : y;
    const uint8_t* in = &scaled.pixels[size_t(from) * size_t(scaled.width) * size_t(channels)];
    uint8_t* out = &thumbnail.rgba[size_t(y) * size_t(scaled.width) * kRgba];
    for (int x = 0; x < scaled.width; ++x, in += channels, out += kRgba) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = channels == kRgba ? in[3] : kOpaque;
    }
  }
  return thumbnail;
}
