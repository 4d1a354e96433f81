// The quick mipmap chain must give the very levels GLU's builder gives.
#include "render/gl/mipmap_chain.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "gl_fixture.h"

namespace {
struct ChainCase {
  int w, h;
  // Must agree with `format`, since it sizes both the source pixels and the buffers read back.
  GLenum format;
  int channels;
};

// A level the texture does not have reports width and height 0 and comes back empty, so comparing
// two results also compares where the chains end.
std::vector<uint8_t> Level(GLuint texture, int level, GLenum format, int channels) {
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Rows must be packed tightly to fit `out`: at the default alignment of 4, a 1-wide RGB row
  // would take 4 bytes, not 3.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!out.empty()) glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
  glPopClientAttrib();
  return out;
}

using MipmapChainTest = GlFixture;

TEST_F(MipmapChainTest, LevelsMatchGluForPowerOfTwoSizes) {
  const ChainCase cases[] = {
      {8, 8, GL_RGB, 3},
      {1, 8, GL_RGB, 3},
      {16, 2, GL_RGBA, 4},
      {4, 1, GL_LUMINANCE_ALPHA, 2},
      // A side of 1: each level is half the one above, not a quarter.
      {1, 256, GL_RGBA, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " channels " << c.channels);
    std::vector<uint8_t> pixels(static_cast<size_t>(c.w) * c.h * c.channels);
    // 97 is odd, so the bytes modulo 256 repeat only after 256 steps, and neighbouring texels
    // differ.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 97 + 13);
    GLuint ours = 0, glu = 0;
    glGenTextures(1, &ours);
    glBindTexture(GL_TEXTURE_2D, ours);
    ASSERT_TRUE(UploadMipmapChain(static_cast<GLint>(c.format), c.w, c.h, c.format, c.channels,
                                  pixels.data()));
    glGenTextures(1, &glu);
    glBindTexture(GL_TEXTURE_2D, glu);
    // GLU reads `pixels` under the current unpack state, and these rows carry no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(c.format), c.w, c.h, c.format,
                      GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // 16x2 reaches 1x1 at level 4; 8x8 ends at level 3, so its level 4 must be empty in both
    // textures.
    for (int level = 0; level <= 4; ++level)
      EXPECT_EQ(Level(ours, level, c.format, c.channels), Level(glu, level, c.format, c.channels))
          << "level " << level;
  }
}

TEST_F(MipmapChainTest, OtherSizesAreLeftToGlu) {
  const uint8_t pixels[3 * 3 * 3] = {};
  EXPECT_FALSE(UploadMipmapChain(GL_RGB, 3, 3, GL_RGB, 3, pixels));
  // Zero needs its own case, as 0 & (0 - 1) is 0 and passes the usual power-of-two bit test.
  EXPECT_FALSE(UploadMipmapChain(GL_RGB, 0, 4, GL_RGB, 3, pixels));
}
}  // namespace
