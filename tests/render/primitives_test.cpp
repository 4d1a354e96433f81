// Which corner of an image lands where: each primitive's texture coordinates, seen
// from the camera above (+X right, +Y up on screen).
#include "render/gl/primitives.h"

#include <GL/gl.h>

#include <functional>

#include "gl_fixture.h"
#include "render/gl/render_state.h"

namespace {
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr float kSide = 0.4f;
constexpr double kProbe = 0.1;  // half-way to each corner

struct CornerCase {
  const char* name;
  std::function<void(uint32_t texture, const ModelViewMatrix& camera)> draw;
  // Colours at (+x, -y), (-x, -y), (-x, +y), (+x, +y).
  Rgb corners[4];
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveCorners : public GlFixture, public testing::WithParamInterface<CornerCase> {};

TEST_P(PrimitiveCorners, ShowTheTexelsOfTheirTextureCoordinates) {
  // Texels: (s0, t0) red, (s1, t0) green, (s0, t1) blue, (s1, t1) white.
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const uint32_t texture = State().Textures.TextureFromMemory(2, 2, GL_RGBA, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  LookDownAt(0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  GetParam().draw(texture, State().SavedModelView);
  const double at[4][2] = {
      {kProbe, -kProbe}, {-kProbe, -kProbe}, {-kProbe, kProbe}, {kProbe, kProbe}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ColourAt(at[i][0], at[i][1]), GetParam().corners[i]) << "corner " << i;
  EXPECT_EQ(ColourAt(0.25, 0), (Rgb{0, 0, 0}));  // nothing beyond the side
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveCorners,
                         testing::Values(CornerCase{"TexturedQuad",
                                                    [](uint32_t t, const ModelViewMatrix&) {
                                                      DrawTexturedQuad(t, 0, 0, kSide, kSide);
                                                    },
                                                    {kRed, kGreen, kWhite, kBlue}},
                                         CornerCase{"Quad",
                                                    [](uint32_t t, const ModelViewMatrix&) {
                                                      glBindTexture(GL_TEXTURE_2D, t);
                                                      DrawQuad(0, 0, kSide, kSide);
                                                    },
                                                    {kBlue, kWhite, kGreen, kRed}},
                                         CornerCase{"Billboard",
                                                    [](uint32_t t, const ModelViewMatrix& camera) {
                                                      glBindTexture(GL_TEXTURE_2D, t);
                                                      DrawBillboard(camera, Point3f(0, 0, 0),
                                                                    kSide / 2);
                                                    },
                                                    {kWhite, kBlue, kRed, kGreen}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before any pass has saved a camera the billboard has no axes: it collapses to its
// point and covers nothing.
using PrimitiveTest = GlFixture;

TEST_F(PrimitiveTest, BillboardWithoutCameraCoversNothing) {
  LookDownAt(0, 0);
  for (double& m : State().SavedModelView.m) m = 0;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  DrawBillboard(State().SavedModelView, Point3f(0, 0, 0), 1.0f);
  EXPECT_EQ(ColourAt(0, 0), (Rgb{0, 0, 0}));
}
}  // namespace
