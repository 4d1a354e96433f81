/*
 * Checks vector helpers against hand-worked values. Angles and rotations come from case tables,
 * compared within a tolerance because they pass through trigonometric functions; the remaining
 * tests mostly compare exactly, so a change of precision or rounding shows. Degenerate input is
 * pinned as well: equal points, the zero vector, NaN, an arc cosine argument above 1 and negative
 * colour numbers. The tests share no state and can run in whatever order.
 */
#include "level/vector_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Absolute, also for degrees: near 315 neighbouring floats are about 3e-5 apart, so a
// single-precision result has to be exact there.
constexpr float kTolerance = 1e-5f;

struct AngleCase {
  const char* name;
  float x1, y1, x2, y2;
  float degrees;
};

class AngleToPointTest : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleToPointTest, DirectionInDegrees) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(AngleToPoint(c.x1, c.y1, c.x2, c.y2), c.degrees, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, AngleToPointTest,
    testing::Values(AngleCase{"PlusX", 0, 0, 1, 0, 0}, AngleCase{"PlusY", 0, 0, 0, 1, 90},
                    AngleCase{"MinusX", 0, 0, -1, 0, 180}, AngleCase{"MinusY", 0, 0, 0, -1, 270},
                    AngleCase{"Diagonal", 0, 0, 1, 1, 45},
                    AngleCase{"DiagonalDown", 0, 0, 1, -1, 315},
                    AngleCase{"DiagonalBack", 0, 0, -1, -1, 225},
                    // Equal points: the unit vector is (0, 0), whose arc cosine is 90.
                    AngleCase{"SamePoint", 1, 1, 1, 1, 90},
                    AngleCase{"OffOrigin", 2, 3, 2, 1, 270}),
    [](const auto& info) { return std::string(info.param.name); });

struct RotateCase {
  const char* name;
  float angle, cx, cy, px, py;
  float x, y;
};

class RotatePointTest : public testing::TestWithParam<RotateCase> {};

TEST_P(RotatePointTest, CounterClockwiseAboutCentre) {
  const RotateCase& c = GetParam();
  const TPoint3f p = RotatePoint(c.angle, c.cx, c.cy, c.px, c.py);
  EXPECT_NEAR(p.x, c.x, kTolerance);
  EXPECT_NEAR(p.y, c.y, kTolerance);
  EXPECT_EQ(p.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rotations, RotatePointTest,
                         testing::Values(RotateCase{"QuarterAboutOrigin", 90, 0, 0, 1, 0, 0, 1},
                                         RotateCase{"QuarterAboutCentre", 90, 1, 1, 2, 1, 1, 2},
                                         RotateCase{"HalfTurn", 180, 0, 0, 1, 2, -1, -2},
                                         RotateCase{"Clockwise", -90, 0, 0, 1, 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compared exactly, unlike the rotations above: a turn by zero may not add rounding from moving to
// the centre and back.
TEST(RotatePoint, ZeroAngleGivesThePointItself) {
  const TPoint3f p = RotatePoint(0, 5, 5, 1.25f, -7.5f);
  EXPECT_EQ(p.x, 1.25f);
  EXPECT_EQ(p.y, -7.5f);
  EXPECT_EQ(p.z, 0.0f);
}

TEST(NormalizeVector, UnitLengthZeroAndNaN) {
  TPoint3f r;
  NormalizeVector(Point3f(3, 0, 4), r);
  EXPECT_EQ(r.x, 0.6f);  // 3 * (1/5) rounded to single
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_EQ(r.z, 0.8f);

  NormalizeVector(Point3f(0, 0, 0), r);
  EXPECT_EQ(r.x, 0.0f);
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_EQ(r.z, 0.0f);

  // One NaN component makes the length NaN, which spreads to the other two, even to the 0.
  NormalizeVector(Point3f(NAN, 1, 0), r);
  EXPECT_TRUE(std::isnan(r.x) && std::isnan(r.y) && std::isnan(r.z));
}

TEST(ArcCos, RangeEndsAndOutside) {
  EXPECT_EQ(ArcCos(1), 0.0);
  EXPECT_DOUBLE_EQ(ArcCos(-1), std::numbers::pi);
  EXPECT_DOUBLE_EQ(ArcCos(0), std::numbers::pi / 2);
  EXPECT_TRUE(std::isnan(ArcCos(1.5f)));
}

TEST(PointDistance, StaysInDoublePrecision) {
  EXPECT_EQ(PointDistance(Point3f(1, 2, 3), Point3f(4, 6, 3)), 5.0);
  // Not rounded to single: sqrt(2) keeps its double digits.
  EXPECT_EQ(PointDistance(Point3f(0, 0, 0), Point3f(1, 1, 0)), std::sqrt(2.0));
}

TEST(SubtractPoints, ComponentWise) {
  const TPoint3f d = SubtractPoints(Point3f(1, 5, -2), Point3f(0.5f, 7, 1));
  EXPECT_EQ(d.x, 0.5f);
  EXPECT_EQ(d.y, -2.0f);
  EXPECT_EQ(d.z, -3.0f);
}

struct SplitCase {
  int32_t n;
  uint8_t red, green, blue;
};

// The number is red + 255 * green + 65025 * blue: 100000 = 40 + 255 * 137 + 65025 * 1. Negative
// numbers give three zeros.
TEST(SplitColour, BaseTwoFiftyFiveDigits) {
  const SplitCase cases[] = {
      {0, 0, 0, 0},    {1, 1, 0, 0},     {254, 254, 0, 0},     {255, 0, 1, 0},
      {256, 1, 1, 0},  {65025, 0, 0, 1}, {100000, 40, 137, 1}, {16581374, 254, 254, 254},
      {300, 45, 1, 0}, {-1, 0, 0, 0},    {-65024, 0, 0, 0},
  };
  for (const SplitCase& c : cases) {
    // Starting at 9 exposes an output left unwritten, which a start at 0 would hide in the cases
    // expecting 0.
    uint8_t r = 9, g = 9, b = 9;
    SplitColour(c.n, r, g, b);
    EXPECT_EQ(r, c.red) << "n=" << c.n;
    EXPECT_EQ(g, c.green) << "n=" << c.n;
    EXPECT_EQ(b, c.blue) << "n=" << c.n;
  }
}

TEST(SplitColour, InvertsThePickReadbackOverTheWholeRange) {
  // 997 shares no factor with 255, so the lowest digit keeps changing from step to step.
  for (int32_t n = 0; n < 255 * 255 * 255; n += 997) {
    uint8_t r, g, b;
    SplitColour(n, r, g, b);
    ASSERT_EQ(r + 255 * g + 65025 * b, n);
    ASSERT_LT(std::max({r, g, b}), 255);
  }
}

}  // namespace
