// The visible pass: the sky, the previews that follow the cursor and the two text
// lines, on the real back buffer.
#include <GL/gl.h>

#include "app/globals.h"
#include "gl_fixture.h"
#include "render/gl/passes.h"
#include "render/gl/primitives.h"
#include "render/gl/sky.h"
#include "render/gl/textures.h"

namespace {
constexpr Rgb kYellow{204, 204, 0};
constexpr Rgb kWhite{255, 255, 255};

class FrameTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    MainFont = SolidFont();
    SkyTexture = 0;
    SkyPosition = TPoint3f{};
    CursorWorld = Point3f(0.3f, 0.9f, 0);
    SpriteTemplate = TXObject{};
    GeneratorTemplate = TGenerator{};
    GunTemplate = TGun{};
  }
};

// The sky jumps 1.5 units ahead of a camera more than 1.5 units past it, and is
// drawn in grey 0.4 around its new place.
TEST_F(FrameTest, SkyFollowsTheCameraAndIsDimmed) {
  SkyTexture = SolidTexture(255, 255, 255);
  Camera.CameraY = 3.0f;
  ScrollDirection = kScrollForward;
  LookDownAt(0, 3.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky();
  EXPECT_FLOAT_EQ(SkyPosition.y, 4.5f);
  EXPECT_EQ(ColourAt(0, 3.6), (Rgb{102, 102, 102}));  // the square spans Y 3.5 .. 5.5
  EXPECT_EQ(ColourAt(0, 3.4), (Rgb{0, 0, 0}));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

struct PreviewCase {
  const char* name;
  int32_t mode;
  bool grabbing;
  char follows;    // 's'prite, 'g'enerator, 'u' gun, or 0 for none
  Rgb cameraLine;  // the colour of the "Camera.Y=" line
};

// Test lists show the case name, not the bytes.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class FramePreview : public FrameTest, public testing::WithParamInterface<PreviewCase> {};

TEST_P(FramePreview, TemplateFollowsTheCursorAndTheCameraLineTakesTheLastColour) {
  const PreviewCase& c = GetParam();
  EditorMode = c.mode;
  Grabbing = c.grabbing;
  const uint32_t red = SolidTexture(255, 0, 0);
  SpriteTemplate.Texture = GunTemplate.Texture = GeneratorSystem.IconTexture = red;
  SpriteTemplate.Width = SpriteTemplate.Height = 0.1f;
  GunTemplate.Width = GunTemplate.Height = 0.1f;
  GeneratorSystem.IconWidth = GeneratorSystem.IconHeight = 0.1f;
  RenderFrame();
  EXPECT_EQ(SpriteTemplate.X == 0.3f, c.follows == 's');
  EXPECT_EQ(GeneratorTemplate.Y == 0.9f, c.follows == 'g');
  EXPECT_EQ(GunTemplate.X == 0.3f, c.follows == 'u');
  EXPECT_EQ(ColourAt(0.3, 0.9) == (Rgb{255, 0, 0}), c.follows != 0);
  // Counts "0 / 0" in yellow at (-0.8, CameraY); the camera line 0.7 lower.
  EXPECT_EQ(ColourAt(-0.79, kCameraStartY + 0.03), kYellow);
  EXPECT_EQ(ColourAt(-0.79, kCameraStartY - 0.7 + 0.03), c.cameraLine);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FramePreview,
    testing::Values(PreviewCase{"None", kModeNone, false, 0, kYellow},
                    PreviewCase{"SpritePlace", kModeSpritePlace, false, 's', kYellow},
                    PreviewCase{"SpriteSelect", kModeSpriteSelect, false, 0, kYellow},
                    PreviewCase{"SpriteCarried", kModeSpriteSelect, true, 's', kWhite},
                    PreviewCase{"GeneratorPlace", kModeGeneratorPlace, false, 'g', kWhite},
                    PreviewCase{"GeneratorSelect", kModeGeneratorSelect, false, 0, kYellow},
                    PreviewCase{"GeneratorCarried", kModeGeneratorSelect, true, 'g', kWhite},
                    PreviewCase{"GunPlace", kModeGunPlace, false, 'u', kWhite},
                    PreviewCase{"GunSelect", kModeGunSelect, false, 0, kYellow},
                    PreviewCase{"GunCarried", kModeGunSelect, true, 'u', kWhite}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame moves the sprites at the camera by FrameDelta right after drawing them.
TEST_F(FrameTest, SpritesAtTheCameraSpin) {
  TXObject near, far;
  near.Y = 0.5f;
  near.Angle = 350;
  near.Spin = 90;
  far = near;
  far.Y = 3.5f;  // row 3: outside rows 0..2
  AddSprite(SpriteSystem, near);
  AddSprite(SpriteSystem, far);
  FrameDelta = 1.0f;
  RenderFrame();
  EXPECT_FLOAT_EQ(SpriteSystem.Items[0].Angle, 80);
  EXPECT_FLOAT_EQ(SpriteSystem.Items[1].Angle, 350);
  EXPECT_EQ(SpriteSystem.DrawnCount, 1);
}
}  // namespace
