// Points, vectors, angles and the pick-colour split shared by the engine modules.
// Pure C++: no GL. Angles are degrees; 2-D is the world X/Y plane with +Y up.
#pragma once

#include <cstdint>

struct TPoint3f {
  float x = 0, y = 0, z = 0;
};

struct TPoint2f {
  float x = 0, y = 0;
};

// An object as it is drawn about its place: a quad `width` along its own X and
// `height` along its own Y (world units), turned by `angle` degrees. Each kind
// says what its objects' quad is with an overload QuadShapeOf(system, record)
// in its own header.
struct QuadShape {
  float angle = 0, width = 0, height = 0;
};

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

double ArcCos(float x);
TPoint3f Point3f(float x, float y, float z);
TPoint2f Point2f(float x, float y);
TPoint3f SubtractPoints(const TPoint3f& a, const TPoint3f& b);
double PointDistance(const TPoint3f& a, const TPoint3f& b);
void NormalizeVector(const TPoint3f& v, TPoint3f& result);
float AngleToPoint(float x1, float y1, float x2, float y2);
TPoint3f RotatePoint(float angle, float cx, float cy, float px, float py);
// Base-255 digits of a pick number: n = red + 255*green + 65025*blue.
void SplitColour(int32_t n, uint8_t& red, uint8_t& green, uint8_t& blue);
