#include "render/gl/preview.h"

#include <GL/gl.h>

#include "render/gl/draw_state.h"
#include "render/gl/primitives.h"

namespace {
void DrawPreviewQuad(float x, float y, float angle, uint32_t texture, float w, float h) {
  glEnable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor3f(1, 1, 1);
  PlaceObject(x, y, angle);
  DrawTexturedQuad(texture, 0, 0, w, h);
  EndBlendedObjects();
}
}  // namespace

void DrawSpritePreview(const TXObject& t) {
  DrawPreviewQuad(t.X, t.Y, t.Angle, t.Texture, t.Width, t.Height);
}

void DrawGeneratorPreview(const TGenerator& generator, const T_Generator_System& g) {
  DrawPreviewQuad(generator.X, generator.Y, 0, g.IconTexture, g.IconWidth, g.IconHeight);
}

void DrawGunPreview(const TGun& t) { DrawPreviewQuad(t.X, t.Y, 0, t.Texture, t.Width, t.Height); }
