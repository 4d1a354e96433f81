// Where the wheel, the keys and "Go to Y…" put the camera.
#include "editor/camera_moves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/view_geometry.h"

namespace {

// A page is the strip a view 45° high shows from 1.8 units above the level.
const float kPage = float(2 * 1.8 * std::tan(22.5 * 3.14159265358979 / 180));

struct WheelCase {
  const char* name;
  float from;
  double notches;
  bool shift;
  float to;
};

class WheelTest : public testing::TestWithParam<WheelCase> {};

TEST_P(WheelTest, NotchesMoveAQuarterOrWithShiftAUnit) {
  const WheelCase& c = GetParam();
  EXPECT_FLOAT_EQ(CameraAfterWheel(c.from, c.notches, c.shift), c.to);
}

INSTANTIATE_TEST_SUITE_P(Notches, WheelTest,
                         testing::Values(WheelCase{"UpIsForward", 0.75f, 1, false, 1.0f},
                                         WheelCase{"UpWithShift", 0.75f, 1, true, 1.75f},
                                         WheelCase{"DownIsBack", 0.75f, -1, false, 0.5f},
                                         WheelCase{"DownThreeWithShift", 5, -3, true, 2},
                                         WheelCase{"HalfNotchOfAFineWheel", 0.75f, 0.5, false,
                                                   0.875f},
                                         WheelCase{"BackStopsAtZero", 0.1f, -1, false, 0},
                                         WheelCase{"BackWithShiftStopsAtZero", 0.75f, -2, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  CameraKey key;
  float from;
  bool fullLevel;
  float to;
};

class KeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, KeysMoveByAPageOrToTheEnds) {
  const KeyCase& c = GetParam();
  Level level;
  level.AllocateRows();
  if (c.fullLevel) {
    TXObject sprite;
    for (float y : {0.5f, 120.0f, 3000.0f}) {
      sprite.Y = y;
      AddSprite(level.SpriteSystem, sprite);
    }
    TGun gun;
    gun.Y = 4321.5f;
    AddGun(level.GunSystem, gun);
  }
  EXPECT_NEAR(CameraAfterKey(c.key, c.from, kPage, level), c.to, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    testing::Values(KeyCase{"PageUpAtTheStart", CameraKey::PageUp, 0.75f, false, 0.75f + kPage},
                    KeyCase{"PageDownAtTheStartStopsAtZero", CameraKey::PageDown, 0.75f, false, 0},
                    KeyCase{"PageDownNearZero", CameraKey::PageDown, 1.6f, false, 1.6f - kPage},
                    KeyCase{"PageDownFromZero", CameraKey::PageDown, 0, false, 0},
                    KeyCase{"PageUpFarAlong", CameraKey::PageUp, 500, true, 500 + kPage},
                    KeyCase{"HomeEmpty", CameraKey::Home, 42, false, 0.75f},
                    KeyCase{"HomeFull", CameraKey::Home, 4000, true, 0.75f},
                    KeyCase{"EndEmptyGoesToTheStart", CameraKey::End, 42, false, 0.75f},
                    KeyCase{"EndFullGoesToTheFarthestObject", CameraKey::End, 0.75f, true,
                            4321.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoToCase {
  const char* name;
  const char* text;
  std::optional<float> to;  // nullopt: not a number
};

class GoToTest : public testing::TestWithParam<GoToCase> {};

TEST_P(GoToTest, TypedYIsKeptWithinTheLevel) {
  const GoToCase& c = GetParam();
  Level level;
  level.AllocateRows();
  const auto result = CameraYFromText(c.text, level);
  if (c.to) {
    ASSERT_TRUE(std::holds_alternative<float>(result)) << std::get<NotANumber>(result).message;
    EXPECT_FLOAT_EQ(std::get<float>(result), *c.to);
  } else {
    ASSERT_TRUE(std::holds_alternative<NotANumber>(result)) << std::get<float>(result);
    EXPECT_NE(std::get<NotANumber>(result).message.find(c.text), std::string::npos)
        << "the message names what was typed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GoToTest,
    testing::Values(GoToCase{"Zero", "0", 0.0f}, GoToCase{"Whole", "250", 250.0f},
                    GoToCase{"DecimalPoint", "12.5", 12.5f},
                    GoToCase{"DecimalComma", "12,5", 12.5f}, GoToCase{"Spaces", "  42 ", 42.0f},
                    GoToCase{"Plus", "+7", 7.0f}, GoToCase{"NegativeStopsAtZero", "-30", 0.0f},
                    GoToCase{"HugeStopsAtTheLevelEnd", "1e9", 10000.0f},
                    GoToCase{"BeyondDoubleStopsAtTheLevelEnd", "1e400", 10000.0f},
                    GoToCase{"TinyIsZero", "1e-400", 0.0f}, GoToCase{"Word", "abc", std::nullopt},
                    GoToCase{"Empty", "", std::nullopt},
                    GoToCase{"TrailingLetters", "12abc", std::nullopt},
                    GoToCase{"TwoPoints", "1.2.3", std::nullopt},
                    GoToCase{"Infinity", "inf", std::nullopt},
                    GoToCase{"NaN", "nan", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Zoom steps of √2 in the camera's height, from a quarter to 8192 times 1.8.
struct ZoomCase {
  const char* name;
  float from;
  std::vector<double> steps;  // one zoom after another
  float to;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class ZoomTest : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTest, StepsOfTheRootOfTwoWithinTheirRange) {
  const ZoomCase& c = GetParam();
  float height = c.from;
  for (const double steps : c.steps) height = CameraHeightAfterZoom(height, steps);
  EXPECT_NEAR(height, c.to, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomTest,
    testing::Values(ZoomCase{"InIsLower", 1.8f, {1}, 1.2727922f},
                    ZoomCase{"OutIsHigher", 1.8f, {-1}, 2.5455844f},
                    ZoomCase{"FourInIsAQuarter", 1.8f, {1, 1, 1, 1}, 0.45f},
                    ZoomCase{"NoNearerThanAQuarter", 0.45f, {1, 3}, 0.45f},
                    ZoomCase{"EightOutIsSixteenTimes", 1.8f, {-8}, 28.8f},
                    ZoomCase{"SixteenTimesIsNoLimit", 28.8f, {-1, -5}, 28.8f * 8},
                    ZoomCase{"NoFartherThanTheWholeRowTable", 28.8f, {-18, -5}, 14745.6f},
                    ZoomCase{"HalfNotchesAddUp", 1.8f, {0.5, 0.5}, 1.2727922f},
                    ZoomCase{"NotANumberIsActualSize", std::nanf(""), {0}, 1.8f},
                    ZoomCase{"BackInFromTheFarthest", 28.8f, {2}, 14.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// Out and in again by any path ends exactly at actual size, so the default view
// draws exactly what it did before any zoom.
TEST(Zoom, ComesBackToActualSizeExactly) {
  float height = kCameraHeight;
  for (const double steps : {-1.0, -1.0, 0.5, 3.0, -0.5, -1.0})
    height = CameraHeightAfterZoom(height, steps);
  EXPECT_EQ(height, kCameraHeight);
}

// Worked by hand: a view pixel spans 2 h tan 22.5 / 538 at height h; pixel (x, y)
// of a W × H view lies x - W / 2 pixels right of the camera and (H - 1 - y) - H / 2
// above it.
double PixelAt(float height) { return 2 * height * std::tan(22.5 * 3.14159265358979 / 180) / 538; }

TEST(Zoom, KeepsTheLevelPointUnderThePixelInPlace) {
  struct Case {
    int viewWidth, viewHeight, x, y;
    float cameraX, from, to;
  };
  for (const Case& c :
       {Case{585, 538, 0, 0, 0, 1.8f, 0.9f}, Case{585, 538, 584, 537, 0, 1.8f, 7.2f},
        Case{1600, 1000, 100, 100, 2, 3.6f, 28.8f},
        Case{300, 300, 290, 150, -0.5f, 1.8f, 2.5455844f}}) {
    SCOPED_TRACE(testing::Message()
                 << c.viewWidth << "x" << c.viewHeight << " at " << c.x << "," << c.y);
    FrameView view;
    view.ViewWidth = c.viewWidth;
    view.ViewHeight = c.viewHeight;
    view.Camera = {c.cameraX, 500, 0, 0, c.from};
    const double right = c.x - c.viewWidth / 2.0;
    const double up = (c.viewHeight - 1 - c.y) - c.viewHeight / 2.0;
    const TCamera after = CameraKeepingPixel(view, c.to, c.x, c.y);
    EXPECT_EQ(after.Height, c.to);
    EXPECT_NEAR(after.CameraX + right * PixelAt(c.to), c.cameraX + right * PixelAt(c.from), 1e-4);
    EXPECT_NEAR(after.CameraY + up * PixelAt(c.to), 500 + up * PixelAt(c.from), 1e-4);
  }
}

// The camera stops at the level's start, and sideways where the level's middle
// line would leave the view (at least the level's half width, 0.81 units).
TEST(Zoom, StopsAtTheLevelsStartAndSides) {
  FrameView view;
  view.ViewWidth = 585;
  view.ViewHeight = 538;
  view.Camera = {0, 1, 0, 0, 1.8f};
  EXPECT_EQ(CameraKeepingPixel(view, 28.8f, 292, 0).CameraY, 0) << "the start";
  // Zooming in at the right edge: the camera goes right, but no further than 0.81.
  view.Camera = {0.7f, 10, 0, 0, 1.8f};
  const float halfWidth = float(292.5 * PixelAt(1.8f));
  EXPECT_NEAR(CameraKeepingPixel(view, 0.45f, 584, 269).CameraX, halfWidth, 1e-6);
  // Zoomed out four times the view is 6.48 units across: the camera may go 3.24
  // units aside, so zooming out at the left edge keeps the point there.
  view.Camera = {0, 10, 0, 0, 1.8f};
  EXPECT_NEAR(CameraKeepingPixel(view, 7.2f, 0, 269).CameraX, 3 * 292.5 * PixelAt(1.8f), 1e-5);
  // Back in about the centre, the camera comes back within the level's half width.
  EXPECT_NEAR(ClampCameraX(-3, view, 1.8f), -halfWidth, 1e-6);
  EXPECT_EQ(ClampCameraX(-3, view, 7.2f), -3);
  EXPECT_EQ(ClampCameraX(std::nanf(""), view, 1.8f), 0);
}

// A focused object off the view across brings the camera over it; one in view
// across leaves the camera's X alone.
TEST(Focus, MovesTheCameraSidewaysOnlyForAnObjectOutOfView) {
  struct Case {
    const char* name;
    float height, cameraX, objectX, toX;
  };
  const float halfWidth = float(585 / 2.0 * PixelAt(1.8f));
  for (const Case& c :
       {Case{"in view", 1.8f, 0, 0.6f, 0}, Case{"zoomed in, to the right", 0.45f, 0, 0.6f, 0.6f},
        Case{"zoomed in, far off", 0.45f, 0, -5, -halfWidth},
        Case{"zoomed in, off to the left", 0.45f, 0.5f, 0.2f, 0.2f}}) {
    SCOPED_TRACE(c.name);
    FrameView view;
    view.ViewWidth = 585;
    view.ViewHeight = 538;
    view.Camera = {c.cameraX, 3, 0, 0, c.height};
    const TCamera focused = CameraFocusedOn(view, {c.objectX, 40});
    EXPECT_NEAR(focused.CameraX, c.toX, 1e-6);
    EXPECT_EQ(focused.CameraY, 40);
    EXPECT_EQ(focused.Height, c.height);
  }
  FrameView view;
  view.Camera = {0.3f, 3, 0, 0, 0.45f};
  const TCamera broken = CameraFocusedOn(view, {std::nanf(""), INFINITY});
  EXPECT_EQ(broken.CameraX, 0.3f) << "an object whose place is no number moves nothing";
  EXPECT_EQ(broken.CameraY, 3);
}

// View > Fit Level: the camera over the level's middle, high enough that the
// view's height spans the level and a 4 % margin. A view 538 logical pixels high
// spans 2 h tan 22.5° units at camera height h, so h = 1.04 L / 0.8284271 there.
struct FitCase {
  const char* name;
  int viewWidth, viewHeight;
  double pixelRatio;
  float levelLength;
  float height;  // the camera's height afterwards
  float cameraY;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitLevelTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitLevelTest, TheViewSpansTheLevelFromItsStartToItsEnd) {
  const FitCase& c = GetParam();
  FrameView view;
  view.ViewWidth = c.viewWidth;
  view.ViewHeight = c.viewHeight;
  view.PixelRatio = c.pixelRatio;
  view.Camera = {0.5f, 300, 0.1f, 1000, 1.8f};
  const TCamera fitted = CameraFittingLevel(view, c.levelLength);
  EXPECT_NEAR(fitted.Height, c.height, c.height * 1e-5);
  EXPECT_FLOAT_EQ(fitted.CameraY, c.cameraY);
  EXPECT_EQ(fitted.NearPlane, view.Camera.NearPlane);
  if (c.viewHeight == 0) return;
  EXPECT_EQ(fitted.CameraX, 0) << "over the middle line";
  view.Camera = fitted;
  const WorldRect seen = VisibleWorldRect(view);
  if (fitted.Height > kLowestCameraHeight && fitted.Height < kHighestCameraHeight) {
    EXPECT_LT(seen.Bottom, 0);
    EXPECT_GT(seen.Top, c.levelLength);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FitLevelTest,
    testing::Values(
        FitCase{"TenRows", 585, 538, 1, 10, 12.553910f, 5},
        FitCase{"WholeRowTable", 585, 538, 1, 10001, 12555.166f, 5000.5f},
        FitCase{"LargerViewIsLower", 1600, 1000, 1, 1000, 675.3981f, 500},
        FitCase{"DevicePixelsDoNotMatter", 1170, 1076, 2, 100, 125.53910f, 50},
        FitCase{"ShortLevelStopsAtTheNearest", 585, 538, 1, 0.2f, kLowestCameraHeight, 0.1f},
        FitCase{"PastTheRowTableStopsAtTheFarthest", 585, 538, 1, 1e6f, kHighestCameraHeight, 5e5f},
        FitCase{"NoViewLeavesTheCamera", 585, 0, 1, 100, 1.8f, 300}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
