#include "render/gl/level_shape.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kOutsideShade[] = {0.0f, 0.0f, 0.0f, 0.45f};  // darkens what lies beyond
constexpr float kEdgeColour[] = {0.55f, 0.8f, 1.0f, 0.5f};    // a faint pale blue

// An upright rectangle of the plane, cut to what is seen; nothing when it is not.
void FillRect(const WorldRect& rect, const WorldRect& seen) {
  const double left = std::max(rect.Left, seen.Left), right = std::min(rect.Right, seen.Right);
  const double bottom = std::max(rect.Bottom, seen.Bottom), top = std::min(rect.Top, seen.Top);
  if (!(left < right) || !(bottom < top)) return;
  glVertex3d(left, bottom, 0);
  glVertex3d(right, bottom, 0);
  glVertex3d(right, top, 0);
  glVertex3d(left, top, 0);
}
}  // namespace

WorldRect LevelStrip() {
  const double half = LevelHalfWidth();
  return {-half, half, 0, double(kRowCount)};
}

void DrawLevelShape(const WorldRect& seen, double worldPerPixel) {
  if (!(worldPerPixel > 0) || !std::isfinite(worldPerPixel)) return;
  const WorldRect strip = LevelStrip();
  const double far = std::max({std::abs(seen.Left), std::abs(seen.Right), std::abs(seen.Bottom),
                               std::abs(seen.Top), strip.Top}) +
                     1;
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);  // the objects drawn next must not be hidden by it
  glBegin(GL_QUADS);
  // Beyond the sides at full height, then before the start and past the end
  // between them: no part is shaded twice.
  glColor4fv(kOutsideShade);
  FillRect({-far, strip.Left, -far, far}, seen);
  FillRect({strip.Right, far, -far, far}, seen);
  FillRect({strip.Left, strip.Right, -far, strip.Bottom}, seen);
  FillRect({strip.Left, strip.Right, strip.Top, far}, seen);
  // The lines: a pixel wide each, on the outer side of the edge they mark.
  const double px = worldPerPixel;
  glColor4fv(kEdgeColour);
  FillRect({strip.Left - px, strip.Left, strip.Bottom - px, strip.Top}, seen);
  FillRect({strip.Right, strip.Right + px, strip.Bottom - px, strip.Top}, seen);
  FillRect({strip.Left, strip.Right, strip.Bottom - px, strip.Bottom}, seen);
  glEnd();
  glPopAttrib();
}
