#include "render/gl/mipmap_chain.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

namespace {
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Halves one or both dimensions (a dimension of 1 stays 1). Two samples average with
// truncation and four with rounding, matching GLU's reduction.
void HalveLevel(const uint8_t* src, int w, int h, int channels, uint8_t* dst) {
  const int nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
  const size_t rowBytes = static_cast<size_t>(w) * channels;
  const int dx = w > 1 ? channels : 0;
  const size_t dy = h > 1 ? rowBytes : 0;
  const bool both = w > 1 && h > 1;
  for (int y = 0; y < nh; ++y) {
    const uint8_t* row = src + static_cast<size_t>(h > 1 ? 2 * y : y) * rowBytes;
    for (int x = 0; x < nw; ++x) {
      const uint8_t* p = row + static_cast<size_t>(w > 1 ? 2 * x : x) * channels;
      for (int c = 0; c < channels; ++c) {
        if (both)
          *dst++ = static_cast<uint8_t>((p[c] + p[c + dx] + p[c + dy] + p[c + dy + dx] + 2) / 4);
        else
          *dst++ = static_cast<uint8_t>((p[c] + p[c + dx + dy]) / 2);
      }
    }
  }
}
}  // namespace

bool UploadMipmapChain(int32_t internalFormat, int width, int height, uint32_t pixelFormat,
                       int channels, const uint8_t* pixels) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || width > maxSize || height > maxSize ||
      channels <= 0 || pixels == nullptr)
    return false;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, pixelFormat, GL_UNSIGNED_BYTE,
               pixels);
  // Two buffers taking turns: the level just made is the source of the next. Level 1
  // is the largest; it is half, not a quarter, of level 0 when a side is already 1.
  const size_t levelOne =
      static_cast<size_t>(width > 1 ? width / 2 : 1) * (height > 1 ? height / 2 : 1) * channels;
  std::vector<uint8_t> levels[2] = {std::vector<uint8_t>(levelOne), std::vector<uint8_t>(levelOne)};
  const uint8_t* src = pixels;
  int w = width, h = height;
  for (int level = 1; w > 1 || h > 1; ++level) {
    uint8_t* dst = levels[level % 2].data();
    HalveLevel(src, w, h, channels, dst);
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    glTexImage2D(GL_TEXTURE_2D, level, internalFormat, w, h, 0, pixelFormat, GL_UNSIGNED_BYTE, dst);
    src = dst;
  }
  glPopClientAttrib();
  return true;
}
