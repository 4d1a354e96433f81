// All the objects under a point, topmost first, what an Alt+click chooses among
// them, and the camera a pan by hand leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "editor/crowd_pick.h"
#include "editor/pan_gesture.h"
#include "render/view_geometry.h"

namespace {

// Sprites 1 and 2 in row 1 (2 drawn over 1), a long thin one turned 45° in row
// 1, and one in row 2 that reaches down into row 1's top.
T_XObject_System Crowd() {
  T_XObject_System sprites;
  sprites.AllocateRows();
  const auto add = [&](float x, float y, float size, float height, float angle) {
    TXObject s;
    s.X = x, s.Y = y, s.Width = size, s.Height = height, s.Angle = angle;
    AddSprite(sprites, s);
  };
  add(0.0f, 1.5f, 1.0f, 1.0f, 0);    // 1: a nebula
  add(0.1f, 1.5f, 0.2f, 0.2f, 0);    // 2: a planet on it
  add(0.3f, 1.5f, 0.4f, 0.02f, 45);  // 3: a turned streak
  add(0.0f, 2.05f, 0.4f, 0.4f, 0);   // 4: row 2, down to Y 1.85
  return sprites;
}

struct UnderCase {
  const char* name;
  TPoint2f at;
  RowRange rows;
  std::vector<int32_t> under;
};

class UnderPointTest : public testing::TestWithParam<UnderCase> {};

TEST_P(UnderPointTest, TopmostFirstByThePickedQuads) {
  const UnderCase& c = GetParam();
  EXPECT_EQ(ObjectsUnderPoint(Crowd(), c.at, c.rows), c.under);
}

constexpr RowRange kAllRows{0, kRowCount - 1};

INSTANTIATE_TEST_SUITE_P(
    Sprites, UnderPointTest,
    testing::Values(UnderCase{"LaterInTheRowIsOnTop", {0.1f, 1.5f}, kAllRows, {2, 1}},
                    UnderCase{"ALaterRowIsOnTop", {0.0f, 1.9f}, kAllRows, {4, 1}},
                    UnderCase{"AlongATurnedQuad", {0.406f, 1.606f}, kAllRows, {3, 1}},
                    UnderCase{
                        "BesideATurnedQuadWhereItsUprightBoxWouldBe", {0.45f, 1.5f}, kAllRows, {1}},
                    UnderCase{"OnAnEdge", {0.5f, 1.0f}, kAllRows, {1}},
                    UnderCase{"EmptySky", {0.7f, 1.5f}, kAllRows, {}},
                    UnderCase{"RowsTheFrameDidNotDraw", {0.0f, 1.9f}, {0, 1}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Generators are picked by the level's icon and guns by their upright rectangle,
// whatever their angle, as the pick pass draws them.
TEST(UnderPointTest, GeneratorsByTheIconAndGunsUpright) {
  T_Generator_System generators;
  generators.AllocateRows();
  generators.IconWidth = 0.1f, generators.IconHeight = 0.1f;
  AddGenerator(generators, TGenerator{.X = 0, .Y = 3});
  AddGenerator(generators, TGenerator{.X = 0.08f, .Y = 3});
  EXPECT_EQ(ObjectsUnderPoint(generators, {0.04f, 3.0f}, kAllRows), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(ObjectsUnderPoint(generators, {-0.06f, 3.0f}, kAllRows), std::vector<int32_t>{});

  TGun_System guns;
  guns.AllocateRows();
  AddGun(guns, TGun{.X = 0, .Y = 3, .Angle = 90, .Width = 0.05f, .Height = 0.1375f});
  EXPECT_EQ(ObjectsUnderPoint(guns, {0.0f, 3.06f}, kAllRows), std::vector<int32_t>{1});
  EXPECT_EQ(ObjectsUnderPoint(guns, {0.04f, 3.0f}, kAllRows), std::vector<int32_t>{});
}

struct NextCase {
  const char* name;
  std::vector<int32_t> under, chosen;
  std::optional<int32_t> next;
};

class NextInCrowdTest : public testing::TestWithParam<NextCase> {};

TEST_P(NextInCrowdTest, GoesDownFromTheChosenOneAndRoundAgain) {
  const NextCase& c = GetParam();
  EXPECT_EQ(NextInCrowd(c.under, c.chosen), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cycle, NextInCrowdTest,
    testing::Values(NextCase{"NothingChosenGivesTheTopmost", {5, 3, 1}, {}, 5},
                    NextCase{"TheOneBelowTheChosen", {5, 3, 1}, {5}, 3},
                    NextCase{"FromTheLowestBackToTheTop", {5, 3, 1}, {1}, 5},
                    NextCase{"ChosenElsewhereGivesTheTopmost", {5, 3, 1}, {9}, 5},
                    NextCase{"SeveralChosenGivesTheTopmost", {5, 3, 1}, {3, 5}, 5},
                    NextCase{"OneAloneStaysChosen", {4}, {4}, 4},
                    NextCase{"NothingUnder", {}, {2}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

FrameView DefaultView(float cameraX, float cameraY, float height = kCameraHeight) {
  FrameView view;
  view.ViewWidth = kViewPanelWidth;
  view.ViewHeight = kViewPanelHeight;
  view.Camera.CameraX = cameraX;
  view.Camera.CameraY = cameraY;
  view.Camera.Height = height;
  return view;
}

struct PanCase {
  const char* name;
  FrameView view;
  int fromX, fromY, toX, toY;
  bool pointKept;  // else the camera stopped at a limit
};

class PanTest : public testing::TestWithParam<PanCase> {};

// The level point under the press is under the pointer after the pan, to within
// a single's rounding, unless the camera stopped at the level's start or its
// sideways reach; the height never changes.
TEST_P(PanTest, TheGrabbedPointFollowsThePointer) {
  const PanCase& c = GetParam();
  const TPoint2f grabbed = PlanePointAtPixel(c.view, c.fromX, c.fromY);
  FrameView after = c.view;
  after.Camera = CameraAfterPan({c.view, c.fromX, c.fromY}, c.toX, c.toY);
  EXPECT_EQ(after.Camera.Height, c.view.Camera.Height);
  const TPoint2f under = PlanePointAtPixel(after, c.toX, c.toY);
  if (c.pointKept) {
    EXPECT_NEAR(under.x, grabbed.x, 1e-5);
    EXPECT_NEAR(under.y, grabbed.y, 1e-5);
  } else {
    EXPECT_GE(after.Camera.CameraY, 0.0f);
    const double reach = CameraXReach(after.Camera.Height, after.ViewWidth);
    EXPECT_LE(std::abs(after.Camera.CameraX), reach + 1e-6);
    EXPECT_TRUE(after.Camera.CameraY == 0.0f || std::abs(after.Camera.CameraX) >= reach - 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PanTest,
    testing::Values(PanCase{"DownShowsMoreAhead", DefaultView(0, 5), 300, 100, 300, 400, true},
                    PanCase{"UpGoesBack", DefaultView(0, 5), 300, 400, 300, 100, true},
                    PanCase{"SidewaysWithinReach", DefaultView(0, 5, kCameraHeight * 4), 300, 300,
                            200, 300, true},
                    PanCase{"ZoomedInPixelsAreSmaller", DefaultView(0.1f, 5, kLowestCameraHeight),
                            100, 100, 400, 350, true},
                    PanCase{"BackStopsAtTheStart", DefaultView(0, 0.2f), 300, 500, 300, 0, false},
                    PanCase{"SidewaysStopsAtTheReach", DefaultView(0, 5), 0, 300, 584, 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
