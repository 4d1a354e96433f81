/*
 * Gives the drawing tests one shown window and the helpers that draw into it, read it back and
 * compare pictures. The application and the window are function statics built on first use and
 * shared by all tests of the program, while the level, the frame view and the renderer belong to a
 * single test. SetUp makes the context current before any GL call, and the helpers rely on it
 * staying so.
 */
#include "gl_fixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "hold_display.h"
#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"
#include "render/gl/sprite_draw.h"
#include "render/gl/textures.h"
#include "render/gl_view.h"

namespace {
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 1000.0f;
constexpr int kResizeSettleMs = 100;

}  // namespace

void EnsureApplication() {
  // A static initialiser runs the hold once, and before QApplication below opens its own
  // connection.
  static const bool held = (HoldDisplay(), true);
  (void)held;
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "render_tests";
  static char* argv[] = {name, nullptr};
  // Widgets too, for the focus test; lives until the process ends.
  static auto* app = new QApplication(argc, argv);
  (void)app;
}

GlView& GlFixture::View() {
  // The lambda returns a value, so it can't use ASSERT_TRUE; a failed check is recorded and the
  // window is still returned.
  static GlView* view = [] {
    EnsureApplication();
    auto* v = new GlView;
    v->resize(kPanelWidth, kPanelHeight);
    v->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_TRUE(v->CreateContext());
    return v;
  }();
  return *view;
}

void GlFixture::UseViewSize(int width, int height) {
  GlView& window = View();
  // At an unchanged size the settling wait and the swap are skipped.
  if (window.size() != QSize(width, height)) {
    window.resize(width, height);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(width, height); }));
    // Once the X server has the new size, a swap sizes the drawable's buffers anew,
    // as the editor's next frame does.
    QTest::qWait(kResizeSettleMs);
    window.MakeCurrent();
    window.SwapBuffers();
  }
  window.MakeCurrent();
  view.ViewWidth = width;
  view.ViewHeight = height;
  // Reads view.Camera as it is now, so a test sets its camera planes before calling this.
  SetProjection(width, height, view.Camera);
}

void GlFixture::SetUp() {
  View().MakeCurrent();
  level = Level{};
  level.AllocateRows();
  view = FrameView{};
  view.Camera = TCamera{0, kCameraStartY, kNearPlane, kFarPlane};
  view.ViewWidth = kPanelWidth;
  view.ViewHeight = kPanelHeight;
  // The context outlives each test, so state set by an earlier one would carry over. With depth
  // writes left off, glClear would not clear the depth buffer.
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDepthMask(GL_TRUE);
  InitialGlState();
  UseViewSize(kPanelWidth, kPanelHeight);
}

Rgb GlFixture::PixelAt(int x, int row) {
  GLubyte rgba[4] = {};
  glReadPixels(x, row, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

std::array<double, 2> GlFixture::Project(double x, double y, double z) {
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLdouble wx = 0, wy = 0, wz = 0;
  gluProject(x, y, z, modelView, projection, viewport, &wx, &wy, &wz);
  return {wx, wy};
}

Rgb GlFixture::ColourAt(double x, double y) {
  const auto p = Project(x, y);
  // The cast drops the fraction: window x 292.7 lies in pixel 292, which spans 292 to 293.
  return PixelAt(static_cast<int>(p[0]), static_cast<int>(p[1]));
}

void GlFixture::LookDownAt(float x, float y) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(x, y, kCameraHeight, x, y, 0, 0, 1, 0);
  SaveModelView(State().SavedModelView);
}

std::vector<uint8_t> GlFixture::ReadView() {
  // Holds 585 × 538 × 4 = 1,258,920 bytes, whatever size UseViewSize last set.
  std::vector<uint8_t> rgba(static_cast<size_t>(kPanelWidth) * kPanelHeight * 4);
  glReadPixels(0, 0, kPanelWidth, kPanelHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Draws the same sprites twice from the same saved camera, first through DrawSprites and then one
// by one, and compares the two read-backs.
size_t GlFixture::SpritePixelsUnlikeOneMatrixEach(int32_t b, size_t& covered) {
  auto clear = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  clear();
  DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(b));
  const std::vector<uint8_t> drawn = ReadView();

  clear();
  BeginBlendedObjects();
  const ModelViewMatrix& camera = State().SavedModelView;
  level.SpriteSystem.ForEachVisible(b, [&](int32_t i) {
    const TXObject& s = level.SpriteSystem.Items[i];
    PlaceObject(camera, s.X, s.Y, s.Angle);
    DrawTexturedQuad(State().Images.CatalogueTexture(s.CatalogueIndex), 0, 0, s.Width, s.Height);
  });
  EndBlendedObjects(camera);
  const std::vector<uint8_t> reference = ReadView();

  size_t differing = 0;
  covered = 0;
  for (size_t i = 0; i < reference.size(); i += 4) {
    covered += reference[i] + reference[i + 1] + reference[i + 2] > 0;
    // Compares red, green and blue only; a pixel counts once however far apart its channels are.
    differing += !std::equal(&reference[i], &reference[i + 3], &drawn[i]);
  }
  return differing;
}

RenderState& GlFixture::State() { return renderer.State(); }

int32_t GlFixture::SolidFont() {
  // One white, fully opaque texel: luminance, then alpha.
  const uint8_t opaque[2] = {255, 255};
  auto font = std::make_unique<TBitmapFont>();
  font->AtlasTexture = State().Textures.TextureFromMemory(1, 1, GL_LUMINANCE_ALPHA, opaque);
  for (auto& g : font->Glyphs) g = TFontGlyph{0, 1, 1, 0};
  return State().Fonts.Add(std::move(font));
}

uint32_t GlFixture::SolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t pixel[4] = {r, g, b, a};
  return State().Textures.TextureFromMemory(1, 1, GL_RGBA, pixel);
}

int32_t GlFixture::CatalogueEntryOf(uint32_t texture) {
  std::vector<uint32_t>& catalogue = State().Images.Catalogue;
  catalogue.push_back(texture);
  return static_cast<int32_t>(catalogue.size() - 1);
}
