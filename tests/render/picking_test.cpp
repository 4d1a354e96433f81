// The pick pass and the cursor readout on the real back buffer: which number is
// under the cursor, and which world point.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "gl_fixture.h"
#include "render/gl/passes.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"

namespace {
constexpr int kCentreX = kPanelWidth / 2;   // 292
constexpr int kCentreY = kPanelHeight / 2;  // 269, from the top
constexpr float kFarRowY = 5000.5f;         // a row far from the camera
constexpr int32_t kWhitePick = 255 + 255 * 255 + 65025 * 255;

// Object number `target` of a system lies under the view's centre (the start-up
// camera); the others lie in a far row.
void AddSprites(Level& level, int32_t count, int32_t target) {
  for (int32_t n = 1; n <= count; ++n) {
    TXObject s;
    s.Width = s.Height = 0.2f;
    s.Angle = 30;
    s.Y = n == target ? kCameraStartY : kFarRowY;
    AddSprite(level.SpriteSystem, s);
  }
}

struct PickCase {
  const char* name;
  PickTarget target;
  std::function<void(Level&)> fill;  // the level
  int32_t expected;                  // the number read under the centre
};

// Test lists show the case name, not the bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickNumber : public GlFixture, public testing::WithParamInterface<PickCase> {};

TEST_P(PickNumber, UnderTheViewCentre) {
  const PickCase& c = GetParam();
  if (c.fill) c.fill(level);
  view.MouseX = kCentreX;
  view.MouseY = kCentreY;
  const CursorReadout readout = RenderPickPass(view, level, c.target);
  EXPECT_EQ(readout.picked, c.expected);
  // Read again from the same buffer, as a click on the window does.
  EXPECT_EQ(ReadCursorPixel(view).picked, c.expected);
  // The view's centre pixel lies on the level plane right under the camera.
  if (c.expected != 0) {
    EXPECT_NEAR(readout.world.x, 0, 0.005);
    EXPECT_NEAR(readout.world.y, view.Camera.CameraY, 0.005);
    EXPECT_NEAR(readout.world.z, 0, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PickNumber,
    testing::Values(
        PickCase{"Sprite3", PickTarget::ObjectsOf(ObjectKind::Sprite),
                 [](Level& l) { AddSprites(l, 5, 3); }, 3},
        PickCase{"Sprite255", PickTarget::ObjectsOf(ObjectKind::Sprite),
                 [](Level& l) { AddSprites(l, 300, 255); }, 255},
        PickCase{"Sprite65025", PickTarget::ObjectsOf(ObjectKind::Sprite),
                 [](Level& l) { AddSprites(l, 65025, 65025); }, 65025},
        PickCase{"Generator2", PickTarget::ObjectsOf(ObjectKind::Generator),
                 [](Level& l) {
                   l.GeneratorSystem.IconWidth = l.GeneratorSystem.IconHeight = 0.16f;
                   AddGenerator(l.GeneratorSystem, TGenerator{.Y = kFarRowY});
                   AddGenerator(l.GeneratorSystem, TGenerator{.Y = kCameraStartY});
                 },
                 2},
        PickCase{"Gun1", PickTarget::ObjectsOf(ObjectKind::Gun),
                 [](Level& l) { AddGun(l.GunSystem, TGun{.Y = kCameraStartY, .Version = 1}); }, 1},
        PickCase{"EmptySurface", PickTarget::Surface, nullptr, kWhitePick},
        PickCase{"SurfaceOverSprites", PickTarget::Surface, [](Level& l) { AddSprites(l, 5, 3); },
                 kWhitePick},
        PickCase{"NothingPicksNothing", PickTarget::Nothing, [](Level& l) { AddSprites(l, 5, 3); },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickNumber, GunThreeHundredIsDrawnInItsBaseTwoFiftyFiveColour) {
  for (int n = 1; n <= 300; ++n)
    AddGun(level.GunSystem, TGun{.Y = n == 300 ? kCameraStartY : kFarRowY, .Version = 1});
  RenderPickPass(view, level, PickTarget::ObjectsOf(ObjectKind::Gun), PickArea::WholeView);
  const auto centre = Project(0, kCameraStartY);
  EXPECT_EQ(PixelAt(static_cast<int>(centre[0]), static_cast<int>(centre[1])), (Rgb{45, 1, 0}));
}

TEST_F(PickNumber, WhiteSurfaceDecodesTheSameEverywhere) {
  RenderPickPass(view, level, PickTarget::Surface, PickArea::WholeView);
  for (auto [x, y] : {std::pair{0, 0}, {kPanelWidth - 1, kPanelHeight - 1}, {100, 400}}) {
    view.MouseX = x;
    view.MouseY = y;
    const CursorReadout readout = ReadCursorPixel(view);
    EXPECT_EQ(readout.picked, 16646655);
    EXPECT_NEAR(readout.world.z, 0, 1e-3);
  }
}

// Over empty space the depth is the cleared far value: the readout gives the point
// of the level plane on the cursor's ray (not the far plane about 998 units below
// it), in world coordinates even after objects were drawn for picking elsewhere,
// and for a cursor outside the view too.
//
// The expected points, worked by hand from the start-up view: the eye 1.8 above the
// plane looks straight down at (0, 0.75), 45 degrees of field vertically over the
// 585 x 538 panel. The plane shows 2 x 1.8 x tan 22.5 = 1.491169 units over 538
// rows, so one pixel spans p = 0.00277169 units, across as well as up. The code
// unprojects the pixel's corner (x, row), row = 537 - y counted from the bottom, and
// the view's middle is x 292.5, row 269; so a cursor at (x, y) reads
//   world x = (x - 292.5) p,  world y = 0.75 + (row - 269) p.
struct EmptySpaceCase {
  const char* name;
  int x, y;  // the cursor, panel pixels from the top left
  double worldX, worldY;
};

const EmptySpaceCase kEmptySpaceCases[] = {
    // row 268: x = -0.5 p, y = 0.75 - p.
    {"Centre", kCentreX, kCentreY, -0.0013858, 0.7472283},
    // row 537: x = -292.5 p, y = 0.75 + 268 p.
    {"TopLeft", 0, 0, -0.8107191, 1.4928127},
    // row 0: x = 291.5 p, y = 0.75 - 269 p.
    {"BottomRight", kPanelWidth - 1, kPanelHeight - 1, 0.8079474, 0.0044156},
    // Left of the view, where no pixel is read: x = -312.5 p, y as at the centre.
    {"LeftOutside", -20, kCentreY, -0.8661529, 0.7472283},
};

// One thirtieth of a pixel: a readout half a pixel off (the pixel's centre
// unprojected instead of its corner) or one row off shows.
constexpr double kWorldTolerance = 1e-4;

struct TargetCase {
  const char* name;
  PickTarget target;
};

const TargetCase kEmptySpaceTargets[] = {
    {"Nothing", PickTarget::Nothing},
    {"Sprites", PickTarget::ObjectsOf(ObjectKind::Sprite)},
    {"Generators", PickTarget::ObjectsOf(ObjectKind::Generator)},
    {"Guns", PickTarget::ObjectsOf(ObjectKind::Gun)}};

void PrintTo(const EmptySpaceCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class EmptySpace : public GlFixture,
                   public testing::WithParamInterface<std::tuple<TargetCase, EmptySpaceCase>> {
 protected:
  // One object of each kind away from every cursor of the table.
  void SetUp() override {
    GlFixture::SetUp();
    TXObject sprite;
    sprite.X = 0.5f;
    sprite.Y = 1.0f;
    sprite.Angle = 30;
    sprite.Width = sprite.Height = 0.1f;
    AddSprite(level.SpriteSystem, sprite);
    level.GeneratorSystem.IconWidth = level.GeneratorSystem.IconHeight = 0.1f;
    AddGenerator(level.GeneratorSystem, TGenerator{.X = 0.5f, .Y = 1.0f});
    AddGun(level.GunSystem, TGun{.X = 0.5f, .Y = 1.0f, .Version = 1});
  }
};

TEST_P(EmptySpace, ReadsTheLevelPlane) {
  const auto& [target, cursor] = GetParam();
  view.MouseX = cursor.x;
  view.MouseY = cursor.y;
  const CursorReadout readout = RenderPickPass(view, level, target.target);
  EXPECT_EQ(readout.picked, 0);
  EXPECT_NEAR(readout.world.x, cursor.worldX, kWorldTolerance);
  EXPECT_NEAR(readout.world.y, cursor.worldY, kWorldTolerance);
  EXPECT_EQ(readout.world.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cursors, EmptySpace,
                         testing::Combine(testing::ValuesIn(kEmptySpaceTargets),
                                          testing::ValuesIn(kEmptySpaceCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The pick pass drawn into the cursor's pixel alone reads exactly what the pass over
// the whole view reads, wherever the cursor is and whatever the pass draws.
struct PixelCase {
  const char* name;
  PickTarget target;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class PickPixel : public GlFixture, public testing::WithParamInterface<PixelCase> {
 protected:
  using Pixel = std::pair<int, int>;  // panel x, y (from the top)

  // Objects of every kind near the camera: overlapping pairs, and some cut by the
  // view's border (the view spans about x -0.81..0.81 and y 0..1.49 here).
  void FillAroundTheCamera() {
    const float sprites[][4] = {// x, y, side, angle
                                {0, 0.75f, 0.2f, 30},
                                {0.1f, 0.8f, 0.15f, 0},
                                {-0.78f, 0.3f, 0.2f, 45},
                                {0.5f, 1.45f, 0.2f, 10}};
    for (const auto& [x, y, side, angle] : sprites) {
      TXObject s;
      s.X = x;
      s.Y = y;
      s.Width = s.Height = side;
      s.Angle = angle;
      AddSprite(level.SpriteSystem, s);
    }
    level.GeneratorSystem.IconWidth = level.GeneratorSystem.IconHeight = 0.16f;
    for (auto [x, y] : {std::pair{0.3f, 0.5f}, {0.35f, 0.55f}, {-0.79f, 1.2f}})
      AddGenerator(level.GeneratorSystem, TGenerator{.X = x, .Y = y});
    for (auto [x, y] : {std::pair{-0.3f, 0.4f}, {-0.28f, 0.45f}, {0.8f, 0.75f}})
      AddGun(level.GunSystem, TGun{.X = x, .Y = y, .Version = 1});
  }

  // The view's corners and border middles, its centre, two pixels just outside,
  // and every pixel next to a change of pick colour (an object's edge) on the rows
  // and columns through the objects, in a picture of the whole pass.
  std::set<Pixel> CursorPositions(PickTarget target) {
    constexpr int w = kPanelWidth, h = kPanelHeight;
    std::set<Pixel> at = {{0, 0},         {w - 1, 0},     {0, h - 1}, {w - 1, h - 1},
                          {w / 2, 0},     {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2},
                          {w / 2, h / 2}, {-1, h / 2},    {w, h}};
    RenderPickPass(view, level, target, PickArea::WholeView);
    const std::vector<uint8_t> picture = ReadView();
    auto colour = [&](int x, int row) {
      const uint8_t* p = &picture[(static_cast<size_t>(row) * w + x) * 4];
      return Rgb{p[0], p[1], p[2]};
    };
    std::vector<std::array<double, 2>> through;
    const auto& sprites = level.SpriteSystem;
    sprites.ForEachVisible(
        0, [&](int32_t i) { through.push_back(Project(sprites.Items[i].X, sprites.Items[i].Y)); });
    const auto& generators = level.GeneratorSystem;
    for (int32_t i = 0; i < generators.Count; ++i)
      through.push_back(Project(generators.Items[i].X, generators.Items[i].Y));
    const auto& guns = level.GunSystem;
    for (int32_t i = 0; i < guns.Count; ++i)
      through.push_back(Project(guns.Items[i].X, guns.Items[i].Y));
    for (const auto& p : through) {
      const int column = std::clamp(static_cast<int>(p[0]), 0, w - 1);
      const int row = std::clamp(static_cast<int>(p[1]), 0, h - 1);
      for (int x = 1; x < w; ++x)
        if (colour(x, row) != colour(x - 1, row))
          at.insert({Pixel{x - 1, h - 1 - row}, Pixel{x, h - 1 - row}});
      for (int r = 1; r < h; ++r)
        if (colour(column, r) != colour(column, r - 1))
          at.insert({Pixel{column, h - r}, Pixel{column, h - 1 - r}});
    }
    return at;
  }

  // Something else in every pixel, so a pass that misses its pixel shows.
  static void Scribble() {
    glClearColor(0.3f, 0.6f, 0.9f, 1);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
  }
};

TEST_P(PickPixel, ReadsWhatTheWholeViewPassReads) {
  const PixelCase& c = GetParam();
  FillAroundTheCamera();
  const std::set<Pixel> positions = CursorPositions(c.target);
  std::set<int32_t> numbers;
  for (const auto& [x, y] : positions) {
    SCOPED_TRACE(testing::Message() << "cursor at " << x << ", " << y);
    view.MouseX = x;
    view.MouseY = y;
    const CursorReadout whole = RenderPickPass(view, level, c.target, PickArea::WholeView);
    Scribble();
    const CursorReadout one = RenderPickPass(view, level, c.target);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the visible pass clears the whole view";
    EXPECT_EQ(one.picked, whole.picked);
    EXPECT_EQ(one.world.x, whole.world.x);
    EXPECT_EQ(one.world.y, whole.world.y);
    EXPECT_EQ(one.world.z, whole.world.z);
    numbers.insert(one.picked);
  }
  // The table reaches what it is meant to: objects and empty space when a system's
  // objects are drawn.
  const bool objects = c.target.Objects().has_value();
  if (objects) {
    EXPECT_GE(numbers.size(), 4u) << "objects 1..3 and nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PickPixel,
    testing::Values(PixelCase{"Nothing", PickTarget::Nothing},
                    PixelCase{"Surface", PickTarget::Surface},
                    PixelCase{"Sprites", PickTarget::ObjectsOf(ObjectKind::Sprite)},
                    PixelCase{"Generators", PickTarget::ObjectsOf(ObjectKind::Generator)},
                    PixelCase{"Guns", PickTarget::ObjectsOf(ObjectKind::Gun)}),
    [](const auto& info) { return std::string(info.param.name); });
// Clicks at every zoom and view size: the readout over empty space is the level
// point under the cursor, and a sprite lying there is the number picked, in
// whichever row of the view it lies.
//
// Worked by hand as above, with the pixel's size following the zoom alone: a view
// pixel spans p = 2 h tan 22.5 / 538 units at camera height h (0.00277169 at 1.8),
// whatever the view's size, so a larger view shows more of the level. A cursor at
// (x, y) of a W x H view, row = H - 1 - y, reads
//   world x = (x - W / 2) p,  world y = camera Y + (row - H / 2) p,
// and the pixel's middle lies half a pixel further on both.
struct ZoomCase {
  const char* name;
  float cameraHeight;
  float cameraY;
};
struct ViewSizeCase {
  const char* name;
  int width, height;
};
struct CursorCase {
  const char* name;
  double x, y;  // fractions of the view's width and height, from the top left
};

const ZoomCase kZooms[] = {{"QuarterHeight", 0.45f, 3.5f},
                           {"ActualSize", 1.8f, 20.25f},
                           {"FourTimes", 7.2f, 40.0f},
                           {"SixteenTimes", 28.8f, 900.5f}};
const ViewSizeCase kViewSizes[] = {
    {"Default", kPanelWidth, kPanelHeight}, {"Large", 1100, 860}, {"TallNarrow", 360, 900}};
const CursorCase kCursors[] = {{"TopLeft", 0, 0},    {"TopRight", 1, 0},
                               {"BottomLeft", 0, 1}, {"BottomRight", 1, 1},
                               {"Centre", 0.5, 0.5}, {"UpperThird", 0.3, 0.2}};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const ViewSizeCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class ZoomedClick
    : public GlFixture,
      public testing::WithParamInterface<std::tuple<ZoomCase, ViewSizeCase, CursorCase>> {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    const auto& [zoom, size, cursor] = GetParam();
    view.Camera.Height = zoom.cameraHeight;
    view.Camera.CameraY = zoom.cameraY;
    UseViewSize(size.width, size.height);
    pixel = 2 * zoom.cameraHeight * std::tan(22.5 * kDegToRad) / kPanelHeight;
    x = std::min(int(cursor.x * size.width), size.width - 1);
    y = std::min(int(cursor.y * size.height), size.height - 1);
    view.MouseX = x;
    view.MouseY = y;
    row = size.height - 1 - y;
  }

  double pixel = 0;  // world units per view pixel
  int x = 0, y = 0, row = 0;
};

TEST_P(ZoomedClick, ReadsTheLevelPointUnderTheCursor) {
  const CursorReadout readout = RenderPickPass(view, level, PickTarget::Surface);
  EXPECT_EQ(readout.picked, kWhitePick);
  const double tolerance = pixel / 30;
  EXPECT_NEAR(readout.world.x, (x - view.ViewWidth / 2.0) * pixel, tolerance);
  EXPECT_NEAR(readout.world.y, view.Camera.CameraY + (row - view.ViewHeight / 2.0) * pixel,
              tolerance);
  EXPECT_NEAR(readout.world.z, 0, 1e-3);
}

TEST_P(ZoomedClick, PicksTheSpriteUnderTheCursor) {
  // Sprite 2, three pixels wide, centred on the cursor's pixel; sprites 1 and 3 a
  // view away on either side, drawn in the same rows.
  const float centreX = float((x + 0.5 - view.ViewWidth / 2.0) * pixel);
  const float centreY = float(view.Camera.CameraY + (row + 0.5 - view.ViewHeight / 2.0) * pixel);
  const float side = float(3 * pixel);
  for (const float dx : {-2.0f * view.ViewWidth, 0.0f, 2.0f * view.ViewWidth}) {
    TXObject s;
    s.X = centreX + dx * float(pixel);
    s.Y = centreY;
    s.Width = s.Height = side;
    AddSprite(level.SpriteSystem, s);
  }
  EXPECT_EQ(RenderPickPass(view, level, PickTarget::ObjectsOf(ObjectKind::Sprite)).picked, 2)
      << "sprite in row " << RowOfY(centreY);
}

INSTANTIATE_TEST_SUITE_P(ZoomsSizesCursors, ZoomedClick,
                         testing::Combine(testing::ValuesIn(kZooms), testing::ValuesIn(kViewSizes),
                                          testing::ValuesIn(kCursors)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name + "_" + std::get<2>(info.param).name;
                         });
}  // namespace
