/*
 * Works out the frame round chosen sprites, which of its handles a press hits, and the scale or
 * turn a drag of that handle means. The two Transformed overloads then apply the same transform to
 * a sprite and to the frame, so both move together. Everything is computed in double and rounded
 * to float only when written into a sprite; no state is kept.
 */
#include "editor/sprite_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rounded once to single, and a zero as +0 (a file never holds -0 from us).
float Stored(double value) {
  const float stored = float(value);
  return stored == 0 ? 0.0f : stored;
}

// Quarter turns exactly: cos 90° in double is 6e-17, which would leave a point
// turned onto an axis a hair beside it.
void CosSin(double degrees, double& c, double& s) {
  const double quarters = degrees / 90;
  if (std::isfinite(quarters) && quarters == std::round(quarters)) {
    constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    // fmod keeps the sign, so 4 is added before the last remainder to keep the index in 0..3: -90°
    // gives -1, then 3, hence cos 0 and sin -1.
    const auto q = size_t((long long)(std::fmod(quarters, 4) + 4) % 4);
    c = kCos[q], s = kSin[q];
    return;
  }
  const double radians = degrees * kDegToRad;
  c = std::cos(radians), s = std::sin(radians);
}

WorldPoint Turned(WorldPoint p, WorldPoint centre, double degrees) {
  double c = 1, s = 0;
  CosSin(degrees, c, s);
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  double x = dx * c - dy * s, y = dx * s + dy * c;
  // What is left of the distance after a cancelling difference is rounding noise
  // (cos and sin of 45° differ in their last bit): a point turned onto the
  // centre's line stays on it.
  const double noise = 1e-12 * (std::abs(dx) + std::abs(dy));
  if (std::abs(x) < noise) x = 0;
  if (std::abs(y) < noise) y = 0;
  return {centre.x + x, centre.y + y};
}

WorldPoint Scaled(WorldPoint p, WorldPoint centre, double scale) {
  return {centre.x + (p.x - centre.x) * scale, centre.y + (p.y - centre.y) * scale};
}

double Distance(WorldPoint a, WorldPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Above the middle of the top edge (corners 2 and 3), away from the bottom edge.
WorldPoint RotateHandleOf(const std::array<WorldPoint, 4>& corners, double worldPerPixel) {
  // Both midpoints come from the corners as they stand, so the handle leans with a turned frame.
  const WorldPoint top{(corners[2].x + corners[3].x) / 2, (corners[2].y + corners[3].y) / 2};
  const WorldPoint bottom{(corners[0].x + corners[1].x) / 2, (corners[0].y + corners[1].y) / 2};
  double ux = top.x - bottom.x, uy = top.y - bottom.y;
  const double length = std::hypot(ux, uy);
  if (length > 0) {
    ux /= length, uy /= length;
  } else {
    ux = 0, uy = 1;  // a frame of no height still has its handle above
  }
  // Pixels times world units per pixel: the handle keeps its distance on the screen at any zoom.
  const double offset = kRotateHandleOffsetPx * worldPerPixel;
  return {top.x + ux * offset, top.y + uy * offset};
}

// The angle kept in [0, 360).
double WrappedDegrees(double degrees) {
  // fmod leaves -30 negative, and adding 360 makes it 330. A tiny negative angle plus 360 can
  // round to 360 itself, which the last line turns into 0.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

}  // namespace

std::optional<HandleFrame> FrameAround(const T_XObject_System& sprites,
                                       const std::vector<int32_t>& numbers, double worldPerPixel) {
  // The bounds start inside out, so the first usable sprite sets all four; if there is none, left
  // stays above right and no frame is returned.
  double left = std::numeric_limits<double>::infinity(), bottom = left;
  double right = -left, top = -left;
  for (const int32_t number : numbers) {
    // Numbers are 1-based; those outside the level's sprites are skipped.
    if (number < 1 || number > sprites.Count) continue;
    const TXObject& s = sprites.Items[size_t(number - 1)];
    // Half extents of the turned quad along X and Y.
    double c = 1, sn = 0;
    CosSin(double(s.Angle), c, sn);
    c = std::abs(c), sn = std::abs(sn);
    // A 4 by 2 sprite at 90° has c = 0 and sn = 1, so halfX is 1 and halfY is 2.
    const double halfX = (double(s.Width) * c + double(s.Height) * sn) / 2;
    const double halfY = (double(s.Width) * sn + double(s.Height) * c) / 2;
    if (!std::isfinite(halfX) || !std::isfinite(halfY) || !std::isfinite(s.X) ||
        !std::isfinite(s.Y))
      continue;
    left = std::min(left, s.X - halfX), right = std::max(right, s.X + halfX);
    bottom = std::min(bottom, s.Y - halfY), top = std::max(top, s.Y + halfY);
  }
  if (!(left <= right)) return std::nullopt;
  HandleFrame frame;
  // Counterclockwise from the lower left; HandleAt and RotateHandleOf rely on this order.
  frame.corners = {WorldPoint{left, bottom}, {right, bottom}, {right, top}, {left, top}};
  frame.centre = {(left + right) / 2, (bottom + top) / 2};
  frame.rotateHandle = RotateHandleOf(frame.corners, worldPerPixel);
  return frame;
}

FrameHandle HandleAt(const HandleFrame& frame, WorldPoint at, double worldPerPixel) {
  const double reach = (kHandleSidePx / 2 + kHandleReachPx) * worldPerPixel;
  // Tested first, so the rotate handle wins where its reach overlaps a corner's.
  if (Distance(frame.rotateHandle, at) <= reach) return FrameHandle::Rotate;
  constexpr FrameHandle kCorners[] = {FrameHandle::LowerLeft, FrameHandle::LowerRight,
                                      FrameHandle::UpperRight, FrameHandle::UpperLeft};
  // The nearest corner within reach: a small frame's corners lie close together.
  FrameHandle nearest = FrameHandle::None;
  double nearestDistance = reach;
  for (size_t i = 0; i < frame.corners.size(); ++i) {
    const double d = Distance(frame.corners[i], at);
    if (d <= nearestDistance) nearest = kCorners[i], nearestDistance = d;
  }
  return nearest;
}

// Projects the pointer onto the line from the centre through the grab point, so sideways movement
// does not scale. With the centre at 0,0 and the grab at 3,4, a pointer at 6,8 gives 50 / 25 = 2.
// Past the centre the projection turns negative and is held at kSmallestScale, so sprites never
// flip. A grab on the centre gives no direction and leaves the scale at 1.
double ScaleForCorner(WorldPoint centre, WorldPoint grab, WorldPoint at) {
  const double gx = grab.x - centre.x, gy = grab.y - centre.y;
  const double length2 = gx * gx + gy * gy;
  if (!(length2 > 0)) return 1;
  const double scale = ((at.x - centre.x) * gx + (at.y - centre.y) * gy) / length2;
  return std::isfinite(scale) ? std::max(scale, kSmallestScale) : 1;
}

double TurnForRotate(WorldPoint centre, WorldPoint grab, WorldPoint at, bool snap) {
  const double from = std::atan2(grab.y - centre.y, grab.x - centre.x);
  const double to = std::atan2(at.y - centre.y, at.x - centre.x);
  double degrees = (to - from) * kRadToDeg;
  // Brings the difference into (-180, 180], the shorter way round: from 170° to -170° is -340,
  // which becomes 20.
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  if (!std::isfinite(degrees)) return 0;
  if (snap) degrees = std::round(degrees / kRotateSnapDegrees) * kRotateSnapDegrees;
  return degrees == 0 ? 0.0 : degrees;  // -0 snapped: no turn
}

// A scale of 1 and a turn of 0 return the sprite untouched. The place goes through both steps in
// double and is rounded once at the end.
TXObject Transformed(const TXObject& sprite, const SpriteTransform& transform) {
  TXObject result = sprite;
  WorldPoint place{sprite.X, sprite.Y};
  if (transform.scale != 1) {
    place = Scaled(place, transform.centre, transform.scale);
    result.Width = Stored(double(sprite.Width) * transform.scale);
    result.Height = Stored(double(sprite.Height) * transform.scale);
  }
  if (transform.degrees != 0) {
    place = Turned(place, transform.centre, transform.degrees);
    result.Angle = Stored(WrappedDegrees(double(sprite.Angle) + transform.degrees));
  }
  if (transform.scale != 1 || transform.degrees != 0) {
    result.X = Stored(place.x);
    result.Y = Stored(place.y);
  }
  return result;
}

HandleFrame Transformed(const HandleFrame& frame, const SpriteTransform& transform,
                        double worldPerPixel) {
  HandleFrame result = frame;
  for (WorldPoint& corner : result.corners)
    corner = Turned(Scaled(corner, transform.centre, transform.scale), transform.centre,
                    transform.degrees);
  result.centre = Turned(Scaled(frame.centre, transform.centre, transform.scale), transform.centre,
                         transform.degrees);
  // Rebuilt from the new corners, not transformed like them: scaling it would stretch its fixed
  // pixel distance from the top edge.
  result.rotateHandle = RotateHandleOf(result.corners, worldPerPixel);
  return result;
}
