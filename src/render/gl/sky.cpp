#include "render/gl/sky.h"

#include <GL/gl.h>

#include <cmath>

#include "render/gl/primitives.h"

namespace {
constexpr float kSkyHalfSize = 1.0f;  // world units
constexpr double kSkySide = 2.0 * kSkyHalfSize;
}  // namespace

void DrawSky(const ModelViewMatrix& camera, uint32_t texture, const TPoint3f& position,
             float grey) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor3f(grey, grey, grey);
  DrawBillboard(camera, position, kSkyHalfSize);
}

namespace {
// The squares k that cover [from, to] along one axis, square k standing at
// centre + k sides: the first whose far edge reaches from to the last whose near
// edge reaches to. Counted from the first, so a far camera (where k + 1 == k in
// floating point) still ends; an endless or NaN range covers none.
struct SquareSpan {
  double first = 0, count = 0;
};

SquareSpan SquaresCovering(double centre, double from, double to) {
  const double first = std::ceil((from - centre - kSkyHalfSize) / kSkySide);
  const double last = std::floor((to - centre + kSkyHalfSize) / kSkySide);
  const double count = last - first + 1;
  if (!std::isfinite(count)) return {};
  return {first, count};
}
}  // namespace

void DrawSkyStrip(const ModelViewMatrix& camera, uint32_t texture, const TPoint3f& anchor,
                  const WorldRect& area, float grey) {
  const SquareSpan columns = SquaresCovering(anchor.x, area.Left, area.Right);
  const SquareSpan rows = SquaresCovering(anchor.y, area.Bottom, area.Top);
  for (double c = 0; c < columns.count; ++c) {
    const double x = anchor.x + (columns.first + c) * kSkySide;
    for (double r = 0; r < rows.count; ++r) {
      const double y = anchor.y + (rows.first + r) * kSkySide;
      DrawSky(camera, texture, Point3f(static_cast<float>(x), static_cast<float>(y), anchor.z),
              grey);
    }
  }
}
