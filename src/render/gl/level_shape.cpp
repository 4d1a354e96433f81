#include "render/gl/level_shape.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/gl/sky.h"

namespace {
constexpr float kEdgeColour[] = {0.55f, 0.8f, 1.0f, 0.5f};  // a faint pale blue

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

// The pixels [first, end) along one axis whose centres lie between the window
// coordinates `from` and `to` of the strip's edges, within [0, pixels).
struct PixelSpan {
  int first = 0, end = 0;
};
PixelSpan PixelsBetween(double from, double to, int pixels) {
  const auto clamp = [pixels](double p) { return int(std::clamp(p, 0.0, double(pixels))); };
  return {clamp(std::ceil(from - 0.5)), clamp(std::floor(to - 0.5) + 1)};
}
}  // namespace

void DrawSkyShadedBeyondStrip(const ModelViewMatrix& camera, uint32_t texture,
                              const TPoint3f& anchor, const WorldRect& seen) {
  // The strip's corners in window coordinates under the matrices the sky is drawn
  // with, so the parts meet where the rasteriser puts the strip's edges.
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const WorldRect strip = LevelStrip();
  GLdouble left, bottom, right, top, depth;
  const bool projected = gluProject(strip.Left, strip.Bottom, 0, model, projection, viewport, &left,
                                    &bottom, &depth) == GL_TRUE &&
                         gluProject(strip.Right, strip.Top, 0, model, projection, viewport, &right,
                                    &top, &depth) == GL_TRUE &&
                         std::isfinite(left) && std::isfinite(right) && std::isfinite(bottom) &&
                         std::isfinite(top);
  const int width = viewport[2], height = viewport[3];
  if (!projected || width <= 0 || height <= 0) return DrawSkyStrip(camera, texture, anchor, seen);
  PixelSpan across = PixelsBetween(left - viewport[0], right - viewport[0], width);
  PixelSpan along = PixelsBetween(bottom - viewport[1], top - viewport[1], height);
  if (across.first >= across.end || along.first >= along.end) across = along = {};
  const double perPixelX = (seen.Right - seen.Left) / width;
  const double perPixelY = (seen.Top - seen.Bottom) / height;
  // The sky over the pixels [x0, x1) × [y0, y1), in `grey`; the squares are chosen
  // for the part and a pixel more each way, the scissor keeps them to it.
  const auto part = [&](int x0, int x1, int y0, int y1, float grey) {
    if (x0 >= x1 || y0 >= y1) return;
    glScissor(viewport[0] + x0, viewport[1] + y0, x1 - x0, y1 - y0);
    const WorldRect area{seen.Left + (x0 - 1) * perPixelX, seen.Left + (x1 + 1) * perPixelX,
                         seen.Bottom + (y0 - 1) * perPixelY, seen.Bottom + (y1 + 1) * perPixelY};
    DrawSkyStrip(camera, texture, anchor, area, grey);
  };
  const float shade = kSkyGrey * kBeyondStripShade;
  glPushAttrib(GL_SCISSOR_BIT);
  glEnable(GL_SCISSOR_TEST);
  part(across.first, across.end, along.first, along.end, kSkyGrey);
  part(0, across.first, 0, height, shade);  // beside the strip, at full height
  part(across.end, width, 0, height, shade);
  part(across.first, across.end, 0, along.first, shade);  // before the start, past the end
  part(across.first, across.end, along.end, height, shade);
  glPopAttrib();
}

WorldRect LevelStrip() {
  const double half = LevelHalfWidth();
  return {-half, half, 0, double(kRowCount)};
}

void DrawLevelShape(const WorldRect& seen, double worldPerPixel) {
  if (!(worldPerPixel > 0) || !std::isfinite(worldPerPixel)) return;
  const WorldRect strip = LevelStrip();
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);  // the objects drawn next must not be hidden by it
  glBegin(GL_QUADS);
  // A pixel wide each, on the outer side of the edge they mark.
  const double px = worldPerPixel;
  glColor4fv(kEdgeColour);
  FillRect({strip.Left - px, strip.Left, strip.Bottom - px, strip.Top}, seen);
  FillRect({strip.Right, strip.Right + px, strip.Bottom - px, strip.Top}, seen);
  FillRect({strip.Left, strip.Right, strip.Bottom - px, strip.Bottom}, seen);
  glEnd();
  glPopAttrib();
}
