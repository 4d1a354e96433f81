#include "render/visible_part.h"

#include <algorithm>

namespace {
// The range of texture coordinates that keeps texels [first, last] of size texels
// (and every sample that reaches them), or the whole range.
void KeepTexels(int first, int last, int size, float& from, float& to) {
  from = 0;
  to = 1;
  if (first <= 0 || last >= size - 1) return;
  // One texel for the bilinear footprint and half a texel of slack each side.
  constexpr float kReach = 1.5f;
  from = std::max(0.0f, (static_cast<float>(first) + 0.5f - kReach) / static_cast<float>(size));
  to = std::min(1.0f, (static_cast<float>(last) + 0.5f + kReach) / static_cast<float>(size));
}
}  // namespace

TexturePart VisiblePartOfAlpha(const uint8_t* pixels, int width, int height, int channels) {
  TexturePart part;
  if (pixels == nullptr || width <= 0 || height <= 0 || channels <= 0) return part;
  int left = width, right = -1, top = height, bottom = -1;  // visible texels seen
  for (int row = 0; row < height; ++row) {
    const uint8_t* alpha = pixels + static_cast<size_t>(row) * width * channels + channels - 1;
    for (int column = 0; column < width; ++column, alpha += channels) {
      if (*alpha == 0) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return part;
  KeepTexels(left, right, width, part.s0, part.s1);
  KeepTexels(top, bottom, height, part.t0, part.t1);
  return part;
}
