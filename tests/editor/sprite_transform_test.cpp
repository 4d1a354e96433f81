// The frame round chosen sprites and the transforms its handles make, against
// values worked by hand: the frame's box and handles, which handle a point
// takes, the scale and turn a drag gives (Shift's 15° steps too), and each
// sprite's values after them, rounded once and with no -0.
#include "editor/sprite_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "level/same_bits.h"
#include "support/level_records.h"

namespace {

constexpr double kPixel = 0.01;  // world units a pixel in these cases

T_XObject_System SpritesOf(std::initializer_list<TXObject> sprites) {
  T_XObject_System system;
  system.AllocateRows();
  for (const TXObject& s : sprites) AddSprite(system, s);
  return system;
}

TXObject Turned(TXObject s, float angle) {
  s.Angle = angle;
  return s;
}

TEST(HandleFrameTest, BoxesTheDrawnQuadsTurnedByTheirAngles) {
  // A 2 x 1 sprite at (0, 0) turned a quarter spans 1 x 2; one 1 x 1 at (3, 1)
  // turned 45° spans its diagonal, 1.4142... each way.
  const T_XObject_System sprites =
      SpritesOf({Turned(SizedSpriteAt(0, 0, 2, 1), 90), Turned(SizedSpriteAt(3, 1, 1, 1), 45)});
  const auto frame = FrameAround(sprites, {1, 2}, kPixel);
  ASSERT_TRUE(frame);
  const double half = std::sqrt(2.0) / 2;
  EXPECT_DOUBLE_EQ(frame->corners[0].x, -0.5);
  EXPECT_DOUBLE_EQ(frame->corners[0].y, -1);
  EXPECT_NEAR(frame->corners[2].x, 3 + half, 1e-6);
  EXPECT_NEAR(frame->corners[2].y, 1 + half, 1e-6);
  EXPECT_NEAR(frame->centre.x, (-0.5 + 3 + half) / 2, 1e-6);
  // The rotate handle 24 pixels above the top edge's middle.
  EXPECT_NEAR(frame->rotateHandle.x, frame->centre.x, 1e-9);
  EXPECT_NEAR(frame->rotateHandle.y, 1 + half + 24 * kPixel, 1e-6);
  // Numbers that name no sprite are left out; none at all make no frame.
  EXPECT_FALSE(FrameAround(sprites, {}, kPixel));
  EXPECT_FALSE(FrameAround(sprites, {3, 0}, kPixel));
}

struct HandleCase {
  const char* name;
  WorldPoint at;
  FrameHandle handle;
};
void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name; }

class HandleAtTest : public testing::TestWithParam<HandleCase> {};

// The frame (0, 0)-(2, 1): a handle reaches 3.5 + 6 pixels, 0.095 units.
TEST_P(HandleAtTest, TakesTheHandleWithinReach) {
  const T_XObject_System sprites = SpritesOf({SizedSpriteAt(1, 0.5f, 2, 1)});
  const auto frame = FrameAround(sprites, {1}, kPixel);
  ASSERT_TRUE(frame);
  EXPECT_EQ(HandleAt(*frame, GetParam().at, kPixel), GetParam().handle);
}

INSTANTIATE_TEST_SUITE_P(
    Points, HandleAtTest,
    testing::Values(HandleCase{"LowerLeftCorner", {0, 0}, FrameHandle::LowerLeft},
                    HandleCase{"NearLowerRight", {2.06, -0.03}, FrameHandle::LowerRight},
                    HandleCase{"UpperRight", {1.95, 1.02}, FrameHandle::UpperRight},
                    HandleCase{"UpperLeft", {0.05, 0.95}, FrameHandle::UpperLeft},
                    HandleCase{"RotateHandle", {1.0, 1.26}, FrameHandle::Rotate},
                    HandleCase{"JustOutOfReach", {-0.1, 0}, FrameHandle::None},
                    HandleCase{"Inside", {1, 0.5}, FrameHandle::None},
                    HandleCase{"EdgeMiddle", {1, 0}, FrameHandle::None}));

struct DragCase {
  const char* name;
  WorldPoint centre, grab, at;
  bool rotate, snap;
  double expected;  // the scale, or the turn in degrees
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public testing::TestWithParam<DragCase> {};

TEST_P(DragTest, GivesTheScaleOrTurnWorkedByHand) {
  const DragCase& c = GetParam();
  const double got = c.rotate ? TurnForRotate(c.centre, c.grab, c.at, c.snap)
                              : ScaleForCorner(c.centre, c.grab, c.at);
  EXPECT_NEAR(got, c.expected, 1e-9);
  EXPECT_FALSE(std::signbit(got) && got == 0) << "a turn of -0";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    testing::Values(
        // The corner (2, 1) of a frame centred on (1, 0.5).
        DragCase{"Double", {1, 0.5}, {2, 1}, {3, 1.5}, false, false, 2},
        DragCase{"Half", {1, 0.5}, {2, 1}, {1.5, 0.75}, false, false, 0.5},
        // Off the diagonal, the pointer counts along it: (3, 0.5) projects to 1.6.
        DragCase{"AlongTheDiagonal", {1, 0.5}, {2, 1}, {3, 0.5}, false, false, 1.6},
        DragCase{"ThroughTheCentreStops", {1, 0.5}, {2, 1}, {0, 0}, false, false, kSmallestScale},
        DragCase{"FrameOfNoSize", {1, 1}, {1, 1}, {5, 5}, false, false, 1},
        // About (0, 0) from (1, 0).
        DragCase{"QuarterTurn", {0, 0}, {1, 0}, {0, 2}, true, false, 90},
        DragCase{"Clockwise", {0, 0}, {1, 0}, {1, -1}, true, false, -45},
        DragCase{"HalfTurn", {0, 0}, {1, 0}, {-1, 0}, true, false, 180},
        DragCase{"AcrossTheBackIsShortWay",
                 {0, 0},
                 {-1, 0.1},
                 {-1, -0.1},
                 true,
                 false,
                 2 * std::atan(0.1) * kRadToDeg},
        // 20° snaps to 15°, 23° to 30°, and -7° to no turn at all (+0).
        DragCase{"SnapDown",
                 {0, 0},
                 {1, 0},
                 {std::cos(20 * kDegToRad), std::sin(20 * kDegToRad)},
                 true,
                 true,
                 15},
        DragCase{"SnapUp",
                 {0, 0},
                 {1, 0},
                 {std::cos(23 * kDegToRad), std::sin(23 * kDegToRad)},
                 true,
                 true,
                 30},
        DragCase{"SnapToNone",
                 {0, 0},
                 {1, 0},
                 {std::cos(-7 * kDegToRad), std::sin(-7 * kDegToRad)},
                 true,
                 true,
                 0},
        DragCase{"Unsnapped",
                 {0, 0},
                 {1, 0},
                 {std::cos(20 * kDegToRad), std::sin(20 * kDegToRad)},
                 true,
                 false,
                 20}));

struct TransformCase {
  const char* name;
  TXObject before;
  SpriteTransform transform;
  float x, y, width, height, angle;
};
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformTest : public testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, MovesSizesAndTurnsAboutTheCentre) {
  const TransformCase& c = GetParam();
  const TXObject after = Transformed(c.before, c.transform);
  // Bits, not closeness: a value rounded twice or a -0 would differ.
  EXPECT_TRUE(SameBits(after.X, c.x)) << after.X;
  EXPECT_TRUE(SameBits(after.Y, c.y)) << after.Y;
  EXPECT_TRUE(SameBits(after.Width, c.width)) << after.Width;
  EXPECT_TRUE(SameBits(after.Height, c.height)) << after.Height;
  EXPECT_TRUE(SameBits(after.Angle, c.angle)) << after.Angle;
  // Nothing else changes.
  TXObject rest = after;
  rest.X = c.before.X, rest.Y = c.before.Y, rest.Width = c.before.Width;
  rest.Height = c.before.Height, rest.Angle = c.before.Angle;
  EXPECT_EQ(rest, c.before);
}

TXObject Sprite(float x, float y, float w, float h, float angle = 0) {
  TXObject s = SizedSpriteAt(x, y, w, h, "rock.png");
  s.Z = 0.25f, s.Spin = 3, s.TargetX = 7;
  s.Angle = angle;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformTest,
    testing::Values(
        // Scale 2 about (1, 0.5): (2, 1) goes to (3, 1.5), (0, 0) to (-1, -0.5).
        TransformCase{"ScaleAway", Sprite(2, 1, 1, 0.5f), {{1, 0.5}, 2, 0}, 3, 1.5f, 2, 1, 0},
        TransformCase{"ScaleOtherSide", Sprite(0, 0, 1, 1), {{1, 0.5}, 2, 0}, -1, -0.5f, 2, 2, 0},
        // 0.1 * 3 in double is 0.30000000000000004, rounded once to 0.3f.
        TransformCase{
            "RoundedOnce", Sprite(0.1f, 0, 0.1f, 0.2f), {{0, 0}, 3, 0}, 0.3f, 0, 0.3f, 0.6f, 0},
        TransformCase{"TowardTheCentre",
                      Sprite(-1, 0, 1, 1),
                      {{0, 0}, kSmallestScale, 0},
                      -0.01f,
                      0,
                      0.01f,
                      0.01f,
                      0},
        // -360 wraps to -0 in fmod: stored as +0.
        TransformCase{"NoNegativeZero", Sprite(0, 0, 1, 1, -345), {{0, 0}, 1, -15}, 0, 0, 1, 1, 0},
        // A quarter turn about (0, 0): (1, 0) to (0, 1) exactly, angle 30 to 120.
        TransformCase{"QuarterTurn", Sprite(1, 0, 1, 2, 30), {{0, 0}, 1, 90}, 0, 1, 1, 2, 120},
        TransformCase{"HalfTurn", Sprite(1, 2, 1, 1), {{0, 0}, 1, 180}, -1, -2, 1, 1, 180},
        // Angles stay in [0, 360): 350 + 30 is 20, 10 - 30 is 340.
        TransformCase{"WrapsUp", Sprite(0, 0, 1, 1, 350), {{0, 0}, 1, 30}, 0, 0, 1, 1, 20},
        TransformCase{"WrapsDown", Sprite(0, 0, 1, 1, 10), {{0, 0}, 1, -30}, 0, 0, 1, 1, 340},
        TransformCase{"BackToZero", Sprite(0, 0, 1, 1, 345), {{0, 0}, 1, 15}, 0, 0, 1, 1, 0},
        // 45° about (0, 0): (1, 1) to (0, 1.4142135); cos and sin of 45° differ in
        // their last bit, which must not leave X at 1e-16.
        TransformCase{
            "EighthTurn", Sprite(1, 1, 1, 1), {{0, 0}, 1, 45}, 0, float(std::sqrt(2.0)), 1, 1, 45},
        TransformCase{
            "Identity", Sprite(0.3f, 0.7f, 1, 1, 5), {{9, 9}, 1, 0}, 0.3f, 0.7f, 1, 1, 5}));

TEST(HandleFrameTest, FollowsTheTransform) {
  const T_XObject_System sprites = SpritesOf({SizedSpriteAt(1, 0.5f, 2, 1)});
  const HandleFrame frame = *FrameAround(sprites, {1}, kPixel);
  const HandleFrame turned = Transformed(frame, {frame.centre, 1, 90}, kPixel);
  // The lower left corner (0, 0) turns about (1, 0.5) to (1.5, -0.5).
  EXPECT_NEAR(turned.corners[0].x, 1.5, 1e-12);
  EXPECT_NEAR(turned.corners[0].y, -0.5, 1e-12);
  // The handle stays above the turned top edge, now the left one (x = 0.5).
  EXPECT_NEAR(turned.rotateHandle.x, 0.5 - 24 * kPixel, 1e-12);
  EXPECT_NEAR(turned.rotateHandle.y, 0.5, 1e-12);
  const HandleFrame scaled = Transformed(frame, {frame.centre, 2, 0}, kPixel);
  EXPECT_NEAR(scaled.corners[2].x, 3, 1e-12);
  EXPECT_NEAR(scaled.corners[2].y, 1.5, 1e-12);
}

}  // namespace
