#include "render/gl/sky.h"

#include <GL/gl.h>

#include "render/gl/primitives.h"
#include "render/gl/textures.h"
#include "render/render.h"

namespace {
constexpr char kSkyImage[] = "qirel_resurs/sky/g.jpg";
constexpr float kSkyGrey = 0.4f;      // the picture is dimmed behind the level
constexpr float kSkyHalfSize = 1.0f;  // world units
}  // namespace

uint32_t LoadSkyTexture(const std::string& programDir) {
  uint32_t texture = 0;
  LoadTexture(programDir + kSkyImage, texture);
  return texture;
}

void DrawSky(uint32_t texture, const TPoint3f& position) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor3f(kSkyGrey, kSkyGrey, kSkyGrey);
  DrawBillboard(position, kSkyHalfSize);
}
