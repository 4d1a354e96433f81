// What the view shows of the level plane, worked out by hand: at camera height h a
// view pixel spans p = 2 h tan 22.5 / 538 units (0.00277169 at 1.8) on a screen of
// one device pixel per logical pixel, half that at two.
#include "render/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Builds camera and view settings by hand and compares the visible rectangle, the field of view
// and the row range worked out from them with known numbers. ViewOf makes the FrameView of each
// table row, and one test body per table runs over the rows. Both tables include the default
// height and sixteen times it, so a change in the size of a pixel shows in the rectangles and in
// the rows.
constexpr double kPixelAtActualSize = 0.00277169;

// Width and height are device pixels, so at a ratio of 2 a view needs 1170 x 1076 to show what 585
// x 538 shows at 1. Fields not set here keep FrameView's defaults.
FrameView ViewOf(int width, int height, float cameraY, float cameraHeight = kCameraHeight,
                 double pixelRatio = 1) {
  FrameView view;
  view.Camera.CameraY = cameraY;
  view.Camera.Height = cameraHeight;
  view.ViewWidth = width;
  view.ViewHeight = height;
  view.PixelRatio = pixelRatio;
  return view;
}

struct RectCase {
  const char* name;
  FrameView view;
  // In the order left, right, bottom, top. For the default view, 269 p = 0.7455846, so a camera at
  // 0.75 sees 0.0044154 to 1.4955846.
  WorldRect expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase; failures then print the case name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class VisibleRect : public testing::TestWithParam<RectCase> {};

TEST_P(VisibleRect, SpansTheViewsPixelsAtThePixelsSize) {
  const RectCase& c = GetParam();
  const WorldRect seen = VisibleWorldRect(c.view);
  EXPECT_NEAR(seen.Left, c.expected.Left, 1e-5);
  EXPECT_NEAR(seen.Right, c.expected.Right, 1e-5);
  EXPECT_NEAR(seen.Bottom, c.expected.Bottom, 1e-5);
  EXPECT_NEAR(seen.Top, c.expected.Top, 1e-5);
}

// Half sizes: 292.5 p by 269 p on the default view; 800 p by 500 p on 1600 x 1000.
INSTANTIATE_TEST_SUITE_P(Views, VisibleRect,
                         testing::Values(RectCase{"DefaultView",
                                                  ViewOf(585, 538, 0.75f),
                                                  {-0.8107193, 0.8107193, 0.0044154, 1.4955846}},
                                         RectCase{"LargeViewShowsMoreNotLarger",
                                                  ViewOf(1600, 1000, 10),
                                                  {-2.2173520, 2.2173520, 8.6141550, 11.3858450}},
                                         RectCase{
                                             "SixteenTimesHigher",
                                             ViewOf(585, 538, 100, 16 * kCameraHeight),
                                             {-12.9715088, 12.9715088, 88.0706535, 111.9293465}},
                                         RectCase{"TwoDevicePixelsPerPixel",
                                                  ViewOf(1170, 1076, 0.75f, kCameraHeight, 2),
                                                  {-0.8107193, 0.8107193, 0.0044154, 1.4955846}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewField, IsTheDefaultFortyFiveDegreesOnTheDefaultViewAndGrowsWithTheView) {
  // Compared exactly: 538 logical rows must give 45 itself, not a value near it.
  EXPECT_EQ(FieldOfViewDegrees(538), 45.0);
  EXPECT_EQ(FieldOfViewDegrees(1076, 2), 45.0);
  // tan(field / 2) = (H / 538) tan 22.5.
  EXPECT_NEAR(FieldOfViewDegrees(1076), 2 * std::atan(2 * std::tan(22.5 * kDegToRad)) / kDegToRad,
              1e-9);
  // No view size is passed: the field widens with the view, so a pixel's size depends on the
  // height alone.
  EXPECT_NEAR(WorldPerPixel(kCameraHeight), kPixelAtActualSize, 1e-8);
}

struct RowsCase {
  const char* name;
  FrameView view;
  // Both ends are inclusive, and 0 to -1 is the empty range. At camera 100 and reach 12.18, 87.82
  // to 112.18 gives rows 87 to 112.
  int32_t first, last;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

// A class named VisibleRows would hide the function the test body calls.
class VisibleRowsTest : public testing::TestWithParam<RowsCase> {};

// Near the start the range still holds three rows: camera 0.75 with reach 1 touches only rows 0
// and 1, yet 0 to 2 is expected.
TEST_P(VisibleRowsTest, CoverTheViewAndAtLeastTheThreeRowsOfTheCamera) {
  const RowsCase& c = GetParam();
  const RowRange rows = VisibleRows(c.view);
  EXPECT_EQ(rows.First, c.first);
  EXPECT_EQ(rows.Last, c.last);
}

// The reach is the visible half height + 0.25, at least 1: 0.9956 (so 1) on the
// default view; 11.93 + 0.25 sixteen times higher; 1.386 + 0.25 on 1000 rows.
INSTANTIATE_TEST_SUITE_P(
    Views, VisibleRowsTest,
    testing::Values(
        RowsCase{"StartUp", ViewOf(585, 538, 0.75f), 0, 2},
        RowsCase{"DefaultIsTheThreeRowsFromCameraRow", ViewOf(585, 538, 5.5f), 4, 6},
        RowsCase{"OnARowBoundary", ViewOf(585, 538, 5.0f), 4, 6},
        RowsCase{"JustBelowABoundary", ViewOf(585, 538, 5.99f), 4, 6},
        RowsCase{"ZoomedInStillThree", ViewOf(585, 538, 5.5f, kCameraHeight / 4), 4, 6},
        RowsCase{"SixteenTimesHigher", ViewOf(585, 538, 100, 16 * kCameraHeight), 87, 112},
        RowsCase{"LargeViewAtActualSize", ViewOf(1600, 1000, 100), 98, 101},
        RowsCase{"NothingBeforeTheStart", ViewOf(585, 538, 0.75f, 16 * kCameraHeight), 0, 12},
        RowsCase{"NothingPastTheEnd", ViewOf(585, 538, 9999.5f, 16 * kCameraHeight), 9987, 9999},
        RowsCase{"CameraBeyondTheLevel", ViewOf(585, 538, 1e9f), 0, -1},
        RowsCase{"CameraNotANumber", ViewOf(585, 538, std::numeric_limits<float>::quiet_NaN()), 0,
                 -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
