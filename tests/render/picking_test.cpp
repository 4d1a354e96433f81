// The pick pass and the cursor readout on the real back buffer: which number is
// under the cursor, and which world point.
#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>

#include "gl_fixture.h"
#include "render/gl/passes.h"
#include "render/gl/primitives.h"

namespace {
constexpr int kCentreX = kPanelWidth / 2;   // 292
constexpr int kCentreY = kPanelHeight / 2;  // 269, from the top
constexpr float kFarRowY = 5000.5f;         // a row far from the camera
constexpr int32_t kWhitePick = 255 + 255 * 255 + 65025 * 255;

// The far-plane point under a panel pixel, through the camera matrix itself.
TPoint3f FarPointUnder(int x, int y) {
  GLint viewport[4];
  GLdouble projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLdouble wx, wy, wz;
  gluUnProject(x, viewport[3] - y - 1, 1.0, SavedModelView, projection, viewport, &wx, &wy, &wz);
  return Point3f(static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz));
}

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
        PickCase{"Sprite3", PickTarget::Sprites, [](Level& l) { AddSprites(l, 5, 3); }, 3},
        PickCase{"Sprite255", PickTarget::Sprites, [](Level& l) { AddSprites(l, 300, 255); }, 255},
        PickCase{"Sprite65025", PickTarget::Sprites, [](Level& l) { AddSprites(l, 65025, 65025); },
                 65025},
        PickCase{"Generator2", PickTarget::Generators,
                 [](Level& l) {
                   l.GeneratorSystem.IconWidth = l.GeneratorSystem.IconHeight = 0.16f;
                   AddGenerator(l.GeneratorSystem, TGenerator{.Y = kFarRowY});
                   AddGenerator(l.GeneratorSystem, TGenerator{.Y = kCameraStartY});
                 },
                 2},
        PickCase{"Gun1", PickTarget::Guns,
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
  RenderPickPass(view, level, PickTarget::Guns);
  const auto centre = Project(0, kCameraStartY);
  EXPECT_EQ(PixelAt(static_cast<int>(centre[0]), static_cast<int>(centre[1])), (Rgb{45, 1, 0}));
}

TEST_F(PickNumber, WhiteSurfaceDecodesTheSameEverywhere) {
  RenderPickPass(view, level, PickTarget::Surface);
  for (auto [x, y] : {std::pair{0, 0}, {kPanelWidth - 1, kPanelHeight - 1}, {100, 400}}) {
    view.MouseX = x;
    view.MouseY = y;
    const CursorReadout readout = ReadCursorPixel(view);
    EXPECT_EQ(readout.picked, 16646655);
    EXPECT_NEAR(readout.world.z, 0, 1e-3);
  }
}

// Over empty space the depth is the cleared 1.0: the point lies on the far plane
// (about 998 units under the level), in world coordinates even after objects were
// drawn for picking elsewhere.
TEST_F(PickNumber, EmptySpaceReadsTheFarPlane) {
  const PickTarget targets[] = {PickTarget::Nothing, PickTarget::Sprites, PickTarget::Generators,
                                PickTarget::Guns};
  for (PickTarget target : targets) {
    SCOPED_TRACE(int(target));
    SetUp();
    TXObject sprite;
    sprite.X = 0.5f;
    sprite.Y = 1.0f;
    sprite.Angle = 30;
    sprite.Width = sprite.Height = 0.1f;
    AddSprite(level.SpriteSystem, sprite);
    level.GeneratorSystem.IconWidth = level.GeneratorSystem.IconHeight = 0.1f;
    AddGenerator(level.GeneratorSystem, TGenerator{.X = 0.5f, .Y = 1.0f});
    AddGun(level.GunSystem, TGun{.X = 0.5f, .Y = 1.0f, .Version = 1});
    view.MouseX = kCentreX;
    view.MouseY = kCentreY;
    const CursorReadout readout = RenderPickPass(view, level, target);
    EXPECT_EQ(readout.picked, 0);
    const TPoint3f far = FarPointUnder(kCentreX, kCentreY);
    EXPECT_NEAR(readout.world.z, kCameraHeight - 1000.0f, 0.5);
    EXPECT_NEAR(readout.world.x, far.x, 1e-2);
    EXPECT_NEAR(readout.world.y, far.y, 1e-2);
  }
}
}  // namespace
