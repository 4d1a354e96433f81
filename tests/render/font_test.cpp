// The atlas and glyph rectangles of the start-up font, and DrawString's geometry
// and state, measured in pixels.
#include "render/gl/font.h"

#include <GL/gl.h>

#include <cmath>

#include "gl_fixture.h"
#include "render/gl/render_state.h"

namespace {
constexpr int kAtlas = 256;

class FontTest : public GlFixture {
 protected:
  // Window pixels = world units: an orthographic view of the whole panel.
  void PixelProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kPanelWidth, 0, kPanelHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
  }
};

TEST_F(FontTest, StartUpFontHasGlyphRectanglesInItsCells) {
  const int32_t font = renderer.CreateBitmapFont("Times New Roman", 10, kAtlas);
  ASSERT_GE(font, 0);
  ASSERT_LT(static_cast<size_t>(font), State().Fonts.Size());
  const TBitmapFont& f = *State().Fonts.Find(font);
  const TFontGlyph& a = f.Glyphs['A'];
  EXPECT_FLOAT_EQ(a.S0, 1.0f / 16 + 0.001f);
  EXPECT_FLOAT_EQ(a.T0, 1 - (4.0f / 16 + 0.001f));
  // As wide as the measured advance and as high as the cell height, in atlas units.
  const float cellHeight = (a.T0 - a.T1) * kAtlas;
  EXPECT_NEAR(cellHeight, std::round(cellHeight), 1e-3);
  EXPECT_GE(cellHeight, 13);
  EXPECT_LT(f.Glyphs['i'].S1 - f.Glyphs['i'].S0, f.Glyphs['W'].S1 - f.Glyphs['W'].S0);
  // The next font takes the next index.
  EXPECT_EQ(renderer.CreateBitmapFont("Times New Roman", 10, kAtlas), font + 1);
}

TEST_F(FontTest, AtlasIsStoredBottomUp) {
  const TBitmapFont& f =
      *State().Fonts.Find(renderer.CreateBitmapFont("Times New Roman", 10, kAtlas));
  std::vector<uint8_t> la(kAtlas * kAtlas * 2);
  glBindTexture(GL_TEXTURE_2D, f.AtlasTexture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, la.data());
  // Coverage of the cell of row r, column c, with texture row 0 at the atlas bottom.
  auto cellAlpha = [&](int r, int c) {
    int sum = 0;
    for (int y = kAtlas - (r + 1) * 16; y < kAtlas - r * 16; ++y)
      for (int x = c * 16; x < (c + 1) * 16; ++x) sum += la[(y * kAtlas + x) * 2 + 1];
    return sum;
  };
  EXPECT_GT(cellAlpha('A' / 16, 'A' % 16), 0);
  EXPECT_EQ(cellAlpha(0, 0), 0);  // code 0 draws nothing
  EXPECT_EQ(la[0], 255);          // luminance is white everywhere
}

TEST_F(FontTest, MissingFaceStillGivesAFont) {
  // fontconfig substitutes for unknown families; a zero atlas cannot be rendered.
  const int32_t font = renderer.CreateBitmapFont("No Such Face", 10, 0);
  ASSERT_LT(static_cast<size_t>(font), State().Fonts.Size());
  EXPECT_NE(State().Fonts.Find(font), nullptr);
  DrawString(State().Fonts, font, "AB", 10, 0, 0);  // draws nothing harmful
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FontTest, CharactersTakeFixedCellsOfHalfTheirHeight) {
  PixelProjection();
  DrawString(State().Fonts, SolidFont(), "iW", 60, 100,
             200);  // cells x 100..130 and 130..160, y 200..260
  struct Probe {
    int x, y;
    bool drawn;
  };
  const Probe probes[] = {
      {101, 201, true}, {129, 259, true},  {131, 201, true},  {159, 259, true},
      {98, 230, false}, {162, 230, false}, {115, 262, false}, {115, 198, false},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(PixelAt(p.x, p.y) == (Rgb{255, 255, 255}), p.drawn);
  }
}

TEST_F(FontTest, RestoresEnableStatesAndMatrixKeepsBlendAndAlphaFunctions) {
  const GLenum switches[] = {GL_DEPTH_TEST, GL_CULL_FACE,  GL_LIGHTING,
                             GL_ALPHA_TEST, GL_TEXTURE_2D, GL_BLEND};
  const int32_t font = SolidFont();
  for (bool on : {false, true}) {
    for (GLenum s : switches) on ? glEnable(s) : glDisable(s);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    GLdouble before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    for (const char* text : {"", "AB"}) {
      SCOPED_TRACE(testing::Message() << "on=" << on << " text=" << text);
      DrawString(State().Fonts, font, text, 0.06f, 0, 0);
      for (GLenum s : switches) EXPECT_EQ(glIsEnabled(s), on ? GL_TRUE : GL_FALSE) << s;
      glGetDoublev(GL_MODELVIEW_MATRIX, after);
      for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    }
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_GREATER);
    GLfloat ref = 0;
    glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    EXPECT_FLOAT_EQ(ref, 0.1f);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<uint32_t>(value), State().Fonts.Find(font)->AtlasTexture);
  }
  for (GLenum s : switches) glDisable(s);
  glEnable(GL_DEPTH_TEST);
}
}  // namespace
