#include "level/vector_math.h"

#include <cmath>

// Every function works in double and rounds to single only where a value is
// stored or returned as single, so results match the engine's reference rounding.

double ArcCos(float x) {
  const double xd = x;
  return std::atan2(std::sqrt(1.0 - xd * xd), xd);
}

TPoint3f Point3f(float x, float y, float z) { return TPoint3f{x, y, z}; }

TPoint2f Point2f(float x, float y) { return TPoint2f{x, y}; }

TPoint3f SubtractPoints(const TPoint3f& a, const TPoint3f& b) {
  return TPoint3f{static_cast<float>(double(a.x) - b.x), static_cast<float>(double(a.y) - b.y),
                  static_cast<float>(double(a.z) - b.z)};
}

double PointDistance(const TPoint3f& a, const TPoint3f& b) {
  const double dx = double(a.x) - b.x;
  const double dy = double(a.y) - b.y;
  const double dz = double(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void NormalizeVector(const TPoint3f& v, TPoint3f& result) {
  const double x = v.x, y = v.y, z = v.z;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0.0 || std::isnan(length)) {
    // A zero (or NaN) vector keeps its length in every component: (0,0,0) stays zero.
    const float l = static_cast<float>(length);
    result = TPoint3f{l, l, l};
    return;
  }
  // Multiplying by the reciprocal (not dividing) is the reference rounding.
  const double k = 1.0 / length;
  result =
      TPoint3f{static_cast<float>(x * k), static_cast<float>(y * k), static_cast<float>(z * k)};
}

float AngleToPoint(float x1, float y1, float x2, float y2) {
  const double dx = double(x2) - x1;
  const double dy = double(y2) - y1;
  const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  const double k = length != 0.0f ? 1.0 / length : 0.0;
  const float cx = static_cast<float>(dx * k);
  const float cy = static_cast<float>(dy * k);
  const float radians = static_cast<float>(ArcCos(cx));
  const double degrees = radians * kRadToDeg;
  return static_cast<float>(cy < 0.0f ? 360.0 - degrees : degrees);
}

TPoint3f RotatePoint(float angle, float cx, float cy, float px, float py) {
  const double r = angle * kDegToRad;
  const double c = static_cast<float>(std::cos(r));
  const double s = static_cast<float>(std::sin(r));
  const double ox = double(px) - cx;
  const double oy = double(py) - cy;
  const double x = ox * c + cx - oy * s;
  const double y = ox * s + cy + oy * c;
  return TPoint3f{static_cast<float>(x), static_cast<float>(y), 0.0f};
}

void SplitColour(int32_t n, uint8_t& red, uint8_t& green, uint8_t& blue) {
  constexpr int64_t kGreenWeight = 255;
  constexpr int64_t kBlueWeight = 255 * 255;
  red = green = blue = 0;
  // Each digit keeps its low 8 bits, and the later steps use the stored byte.
  blue = static_cast<uint8_t>(n / kBlueWeight);
  const int64_t rest = int64_t(n) - int64_t(blue) * kBlueWeight;
  if (rest <= 0) return;
  green = static_cast<uint8_t>(rest / kGreenWeight);
  red = static_cast<uint8_t>(int64_t(n) - int64_t(blue) * kBlueWeight -
                             int64_t(green) * kGreenWeight);
}
