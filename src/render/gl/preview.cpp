#include "render/gl/preview.h"

#include <GL/gl.h>

#include "render/gl/draw_state.h"
#include "render/gl/gun_draw.h"
#include "render/gl/primitives.h"

namespace {
void DrawPreviewQuad(float x, float y, float angle, uint32_t texture, float w, float h) {
  BeginBlendedObjects();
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

void DrawGunPreview(const TGun& gun, const TGun_System& system, int32_t font, float haloWidth) {
  BeginBlendedObjects();
  DrawGun(gun, system, font, haloWidth);
  EndBlendedObjects();
}
