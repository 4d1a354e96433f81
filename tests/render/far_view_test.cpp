// The view from far away: objects drawn as marks of their images' mean colour,
// the sky as its mean colour, and the pick pass still finding what is under the
// cursor; on the real back buffer.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "gl_fixture.h"
#include "level/generators.h"
#include "level/guns.h"
#include "render/gl/passes.h"
#include "render/gl/render_state.h"
#include "render/view_geometry.h"
#include "support/level_records.h"

namespace {
constexpr Rgb kRed{255, 0, 0};
// High enough that a row is under a pixel and a half: every object is a mark.
constexpr float kFarHeight = 400;
constexpr float kCameraY = 200;

class FarViewTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    view.Font = SolidFont();
    view.Camera.CameraY = kCameraY;
    view.Camera.Height = kFarHeight;
    UseViewSize(kPanelWidth, kPanelHeight);  // the projection for that height
    ASSERT_TRUE(DrawsObjectsAsMarks(view));
    // Red where opaque, the rest transparent green: far away only the red shows.
    const uint8_t halfRed[8] = {255, 0, 0, 255, 0, 255, 0, 0};
    red = CatalogueEntryOf(State().Textures.TextureFromMemory(2, 1, GL_RGBA, halfRed));
    State().Images.Sky = SolidTexture(255, 255, 255);
  }
  void AddRedSprite(float x, float y, float size = 0.1f) {
    TXObject s = SizedSpriteAt(x, y, size, size);
    s.CatalogueIndex = red;
    AddSprite(level.SpriteSystem, s);
  }
  int32_t red = 0;
};

TEST_F(FarViewTest, ObjectsAreMarksInTheirColoursOverTheSkysMeanColour) {
  AddRedSprite(0.3f, 100.5f);
  AddRedSprite(0.3f, 300.2f);
  AddGenerator(level.GeneratorSystem, TGenerator{.X = -0.4f, .Y = 150.5f});
  AddRedSprite(0.3f, 900);  // out of view
  EXPECT_EQ(renderer.RenderFrame(view, level, Preview{}), 2) << "the sprites in view counted";
  EXPECT_EQ(ColourAt(0.4, 100.5), kRed);
  EXPECT_EQ(ColourAt(0.4, 300.5), kRed);
  const Rgb generator = ColourAt(-0.4, 150.5);
  EXPECT_EQ(generator[0], 255);
  EXPECT_LT(generator[2], 60);
  // The sky: white in its grey on the strip, darker beyond it.
  EXPECT_EQ(ColourAt(0.4, 200.5), (Rgb{102, 102, 102}));
  EXPECT_EQ(ColourAt(40, 200.5), (Rgb{56, 56, 56}));
}

// Where kinds share a cell, each lies over those before it in the drawing order
// (sprites, generators, guns); a hidden kind leaves no mark of its own.
TEST_F(FarViewTest, KindsInOneCellLieInTheDrawingOrderUnlessHidden) {
  struct Case {
    const char* name;
    std::vector<ObjectKind> hidden;
    const char* shown;
  };
  const Case cases[] = {
      {"AllShown", {}, "gun"},
      {"GunsHidden", {ObjectKind::Gun}, "generator"},
      {"GeneratorsHidden", {ObjectKind::Generator}, "gun"},
      {"OnlySprites", {ObjectKind::Generator, ObjectKind::Gun}, "sprite"},
      {"AllHidden", {ObjectKind::Sprite, ObjectKind::Generator, ObjectKind::Gun}, "sky"},
  };
  AddRedSprite(0.3f, 100.5f);
  AddGenerator(level.GeneratorSystem, TGenerator{.X = 0.3f, .Y = 100.5f});
  AddGun(level.GunSystem, TGun{.X = 0.3f, .Y = 100.5f, .Width = 0.1f, .Height = 0.1f});
  const auto what = [](const Rgb& c) -> std::string {
    if (c == kRed) return "sprite";
    if (c == Rgb{102, 102, 102}) return "sky";
    if (c[0] == 255 && c[2] < 60) return "generator";
    if (c[2] == 255 && c[0] < 100) return "gun";
    return "something else";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameView shown = view;
    for (const ObjectKind kind : c.hidden) shown.SetShown(kind, false);
    renderer.RenderFrame(shown, level, Preview{});
    EXPECT_EQ(what(ColourAt(0.4, 100.5)), c.shown);
  }
}

TEST_F(FarViewTest, MarksFollowTheLevelOnceItsRevisionChanges) {
  AddRedSprite(0.3f, 100.5f);
  renderer.RenderFrame(view, level, Preview{});
  ASSERT_EQ(ColourAt(0.4, 100.5), kRed);
  level.SpriteSystem.Items[0].Y = 250.5f;
  ++view.LevelRevision;
  renderer.RenderFrame(view, level, Preview{});
  EXPECT_EQ(ColourAt(0.4, 250.5), kRed);
  EXPECT_NE(ColourAt(0.4, 100.5), kRed);
}

TEST_F(FarViewTest, PickPassFindsTheObjectUnderTheCursor) {
  AddRedSprite(0.3f, 100.5f);
  AddRedSprite(0, kCameraY, 20);  // covers pixels even from this far
  view.MouseX = kPanelWidth / 2;
  view.MouseY = kPanelHeight / 2;
  EXPECT_EQ(RenderPickPass(view, level, PickTarget::ObjectsOf(ObjectKind::Sprite)).picked, 2);
  // The same pixel over nothing: the surface point of the level plane under it.
  view.MouseY = 10;
  const CursorReadout empty =
      RenderPickPass(view, level, PickTarget::ObjectsOf(ObjectKind::Sprite));
  EXPECT_EQ(empty.picked, 0);
  EXPECT_NEAR(empty.world.y, PlanePointAtPixel(view, view.MouseX, 10).y, WorldPerPixel(view));
}

}  // namespace
