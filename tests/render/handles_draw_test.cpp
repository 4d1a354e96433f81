// The frame round chosen sprites with its handles, and kinds the designer hid:
// the handles are light squares on a dark rim at the corners and above the top
// edge, leaving the inside as drawn; a hidden kind's objects are not drawn.
#include <GL/gl.h>

#include <cmath>

#include "gl_fixture.h"
#include "render/gl/handles.h"
#include "render/gl/render_state.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
bool Light(Rgb c) { return c == Rgb{255, 255, 76} || c == Rgb{255, 255, 77}; }

class HandlesDrawTest : public GlFixture {
 protected:
  void ClearBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
};

TEST_F(HandlesDrawTest, SquaresAtTheCornersAndAboveTheTopEdge) {
  LookDownAt(1.0f, 5.25f);
  ClearBlack();
  TransformHandles handles{
      true, {{0.8f, 5.1f}, {1.2f, 5.1f}, {1.2f, 5.4f}, {0.8f, 5.4f}}, {1.0f, 5.5f}};
  DrawTransformHandles(State().SavedModelView, handles);
  for (const TPoint2f& p : handles.corners)
    EXPECT_TRUE(Light(ColourAt(p.x, p.y))) << p.x << ", " << p.y;
  EXPECT_TRUE(Light(ColourAt(1.0, 5.5))) << "the rotate handle";
  // A handle is 7 light pixels across: 3 pixels off a corner is still light.
  const double pixel = 2 * kCameraHeight * std::tan(22.5 * kDegToRad) / 538;
  EXPECT_TRUE(Light(ColourAt(1.2 + 3 * pixel, 5.1)));
  EXPECT_TRUE(Light(ColourAt(1.0, 5.1))) << "the frame's edge";
  EXPECT_TRUE(Light(ColourAt(1.0, 5.45))) << "the line up to the rotate handle";
  EXPECT_EQ(ColourAt(0.9, 5.25), kBlack) << "the frame's inside";
  // Not shown: nothing drawn.
  ClearBlack();
  DrawTransformHandles(State().SavedModelView, TransformHandles{});
  EXPECT_EQ(ColourAt(0.8, 5.1), kBlack);
}

TEST_F(HandlesDrawTest, AHiddenKindIsNotDrawn) {
  view.Font = SolidFont();
  State().Images.Sky = SolidTexture(0, 0, 0);
  TXObject s;
  s.X = 0, s.Y = 0.75f, s.Width = s.Height = 0.3f;
  s.CatalogueIndex = CatalogueEntryOf(SolidTexture(0, 255, 0));
  AddSprite(level.SpriteSystem, s);
  EXPECT_EQ(renderer.RenderFrame(view, level, Preview{}), 1);
  EXPECT_EQ(ColourAt(0, 0.75), kGreen);
  view.SetShown(ObjectKind::Sprite, false);
  EXPECT_EQ(renderer.RenderFrame(view, level, Preview{}), 0);
  EXPECT_NE(ColourAt(0, 0.75), kGreen);
}

}  // namespace
