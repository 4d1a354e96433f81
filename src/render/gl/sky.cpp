#include "render/gl/sky.h"

#include <GL/gl.h>

#include <cmath>

#include "render/gl/primitives.h"

namespace {
constexpr float kSkyGrey = 0.4f;      // the picture is dimmed behind the level
constexpr float kSkyHalfSize = 1.0f;  // world units
constexpr double kSkySide = 2.0 * kSkyHalfSize;
}  // namespace

void DrawSky(const ModelViewMatrix& camera, uint32_t texture, const TPoint3f& position) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor3f(kSkyGrey, kSkyGrey, kSkyGrey);
  DrawBillboard(camera, position, kSkyHalfSize);
}

void DrawSkyStrip(const ModelViewMatrix& camera, uint32_t texture, const TPoint3f& anchor,
                  double bottom, double top) {
  // Square k stands at anchor + k sides; the first whose upper edge reaches bottom
  // to the last whose lower edge reaches top.
  const double first = std::ceil((bottom - anchor.y - kSkyHalfSize) / kSkySide);
  const double last = std::floor((top - anchor.y + kSkyHalfSize) / kSkySide);
  // Counted from the first, so a far camera (where k + 1 == k in floating point)
  // still ends; an endless or NaN range draws nothing.
  const double count = last - first + 1;
  if (!std::isfinite(count)) return;
  for (double i = 0; i < count; ++i) {
    const double y = anchor.y + (first + i) * kSkySide;
    DrawSky(camera, texture, Point3f(anchor.x, static_cast<float>(y), anchor.z));
  }
}
