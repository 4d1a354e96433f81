// The pick pass and the cursor readout on the real back buffer: which number is
// under the cursor, and which world point.
#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>

#include "app/globals.h"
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

// Object number `target` of a system lies under the view's centre; the others lie in
// a far row.
void AddSprites(int32_t count, int32_t target) {
  for (int32_t n = 1; n <= count; ++n) {
    TXObject s;
    s.Width = s.Height = 0.2f;
    s.Angle = 30;
    s.Y = n == target ? Camera.CameraY : kFarRowY;
    AddSprite(SpriteSystem, s);
  }
}

struct PickCase {
  const char* name;
  int32_t mode;
  bool grabbing;
  std::function<void()> fill;  // the level
  int32_t expected;            // PickedNumber under the centre
};

// Test lists show the case name, not the bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickNumber : public GlFixture, public testing::WithParamInterface<PickCase> {};

TEST_P(PickNumber, UnderTheViewCentre) {
  const PickCase& c = GetParam();
  EditorMode = c.mode;
  Grabbing = c.grabbing;
  if (c.fill) c.fill();
  MouseX = kCentreX;
  MouseY = kCentreY;
  RenderPickPass();
  const CursorReadout readout = ReadCursorPixel();
  EXPECT_EQ(readout.picked, c.expected);
  EXPECT_EQ(PickedNumber, c.expected);
  EXPECT_EQ(CursorWorld.x, readout.world.x);
  // The view's centre pixel lies on the level plane right under the camera.
  if (c.expected != 0) {
    EXPECT_NEAR(readout.world.x, 0, 0.005);
    EXPECT_NEAR(readout.world.y, Camera.CameraY, 0.005);
    EXPECT_NEAR(readout.world.z, 0, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PickNumber,
    testing::Values(
        PickCase{"Sprite3", kModeSpriteSelect, false, [] { AddSprites(5, 3); }, 3},
        PickCase{"Sprite255", kModeSpriteSelect, false, [] { AddSprites(300, 255); }, 255},
        PickCase{"Sprite65025", kModeSpriteSelect, false, [] { AddSprites(65025, 65025); }, 65025},
        PickCase{"Generator2", kModeGeneratorSelect, false,
                 [] {
                   GeneratorSystem.IconWidth = GeneratorSystem.IconHeight = 0.16f;
                   AddGenerator(GeneratorSystem, TGenerator{.Y = kFarRowY});
                   AddGenerator(GeneratorSystem, TGenerator{.Y = kCameraStartY});
                 },
                 2},
        PickCase{"Gun1", kModeGunSelect, false,
                 [] { AddGun(GunSystem, TGun{.Y = kCameraStartY, .Version = 1}); }, 1},
        PickCase{"SpritePlaceSurface", kModeSpritePlace, false, nullptr, kWhitePick},
        PickCase{"GeneratorPlaceSurface", kModeGeneratorPlace, false, nullptr, kWhitePick},
        PickCase{"GunPlaceSurface", kModeGunPlace, false, nullptr, kWhitePick},
        PickCase{"CarriedSpriteSurface", kModeSpriteSelect, true, [] { AddSprites(5, 3); },
                 kWhitePick},
        PickCase{"CarriedGeneratorSurface", kModeGeneratorSelect, true, nullptr, kWhitePick},
        PickCase{"CarriedGunSurface", kModeGunSelect, true, nullptr, kWhitePick},
        PickCase{"NoModeNoPick", kModeNone, false, [] { AddSprites(5, 3); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickNumber, GunThreeHundredIsDrawnInItsBaseTwoFiftyFiveColour) {
  for (int n = 1; n <= 300; ++n)
    AddGun(GunSystem, TGun{.Y = n == 300 ? kCameraStartY : kFarRowY, .Version = 1});
  EditorMode = kModeGunSelect;
  RenderPickPass();
  const auto centre = Project(0, kCameraStartY);
  EXPECT_EQ(PixelAt(static_cast<int>(centre[0]), static_cast<int>(centre[1])), (Rgb{45, 1, 0}));
}

TEST_F(PickNumber, WhiteSurfaceDecodesTheSameEverywhere) {
  EditorMode = kModeSpritePlace;
  RenderPickPass();
  for (auto [x, y] : {std::pair{0, 0}, {kPanelWidth - 1, kPanelHeight - 1}, {100, 400}}) {
    MouseX = x;
    MouseY = y;
    EXPECT_EQ(ReadCursorPixel().picked, 16646655);
    EXPECT_NEAR(CursorWorld.z, 0, 1e-3);
  }
}

// Over empty space the depth is the cleared 1.0: the point lies on the far plane
// (about 998 units under the level), in world coordinates even after objects were
// drawn for picking elsewhere.
TEST_F(PickNumber, EmptySpaceReadsTheFarPlane) {
  const int32_t modes[] = {kModeNone, kModeSpriteSelect, kModeGeneratorSelect, kModeGunSelect};
  for (int32_t mode : modes) {
    SCOPED_TRACE(mode);
    SetUp();
    TXObject sprite;
    sprite.X = 0.5f;
    sprite.Y = 1.0f;
    sprite.Angle = 30;
    sprite.Width = sprite.Height = 0.1f;
    AddSprite(SpriteSystem, sprite);
    GeneratorSystem.IconWidth = GeneratorSystem.IconHeight = 0.1f;
    AddGenerator(GeneratorSystem, TGenerator{.X = 0.5f, .Y = 1.0f});
    AddGun(GunSystem, TGun{.X = 0.5f, .Y = 1.0f, .Version = 1});
    EditorMode = mode;
    MouseX = kCentreX;
    MouseY = kCentreY;
    RenderPickPass();
    ReadCursorPixel();
    EXPECT_EQ(PickedNumber, 0);
    const TPoint3f far = FarPointUnder(kCentreX, kCentreY);
    EXPECT_NEAR(CursorWorld.z, kCameraHeight - 1000.0f, 0.5);
    EXPECT_NEAR(CursorWorld.x, far.x, 1e-2);
    EXPECT_NEAR(CursorWorld.y, far.y, 1e-2);
  }
}
}  // namespace
