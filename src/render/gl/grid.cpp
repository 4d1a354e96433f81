#include "render/gl/grid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGridColour[] = {1.0f, 1.0f, 1.0f, 0.14f};  // white, mostly see-through
}  // namespace

float DrawnGridSpacing(float step, float worldPerPixel) {
  if (!(step > 0) || !(worldPerPixel > 0)) return step;
  const float everyNth = std::ceil(kGridLinesApartPx * worldPerPixel / step);
  return step * std::max(1.0f, everyNth);
}

void DrawGrid(float step, const WorldRect& seen, float worldPerPixel) {
  if (!(step > 0) || !std::isfinite(step)) return;
  const double spacing = DrawnGridSpacing(step, worldPerPixel);
  // Lines are indexed from the origin, so they stay on the same grid points while
  // the camera moves and match where objects snap.
  const double left = seen.Left, right = seen.Right, bottom = seen.Bottom, top = seen.Top;
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT |
               GL_LINE_BIT);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);  // the objects drawn next must not be hidden by it
  glLineWidth(1.0f);
  glColor4fv(kGridColour);
  glBegin(GL_LINES);
  for (double i = std::ceil(left / spacing); i * spacing <= right; ++i) {
    const float x = static_cast<float>(i * spacing);
    glVertex3f(x, static_cast<float>(bottom), 0);
    glVertex3f(x, static_cast<float>(top), 0);
  }
  for (double i = std::ceil(bottom / spacing); i * spacing <= top; ++i) {
    const float y = static_cast<float>(i * spacing);
    glVertex3f(static_cast<float>(left), y, 0);
    glVertex3f(static_cast<float>(right), y, 0);
  }
  glEnd();
  glPopAttrib();
}
