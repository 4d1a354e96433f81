#include "render/gl/sky.h"

#include <GL/gl.h>

#include "app/globals.h"
#include "level/sky_follow.h"
#include "render/gl/primitives.h"
#include "render/gl/textures.h"

namespace {
constexpr char kSkyImage[] = "qirel_resurs/sky/g.jpg";
constexpr float kSkyGrey = 0.4f;      // the picture is dimmed behind the level
constexpr float kSkyHalfSize = 1.0f;  // world units
}  // namespace

void InitSky() { LoadTexture(ProgramDir + kSkyImage, SkyTexture); }

void DrawSky() {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, SkyTexture);
  glColor3f(kSkyGrey, kSkyGrey, kSkyGrey);
  FollowCamera(SkyPosition.y, Camera.CameraY, ScrollDirection);
  DrawBillboard(SkyPosition, kSkyHalfSize);
}
