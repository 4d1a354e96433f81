/*
 * Draws a single object that is passed in directly, with each drawing bracketed by the
 * blended-object calls. Sprites and generators share one textured quad path, while guns go through
 * their own drawer.
 */
#include "render/gl/preview.h"

#include <GL/gl.h>

#include "render/gl/draw_state.h"
#include "render/gl/gun_draw.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"

namespace {
// PlaceObject takes the position and turn, so the quad is centred on the origin; giving it x and y
// as well would apply the offset twice.
void DrawPreviewQuad(const ModelViewMatrix& camera, float x, float y, float angle, uint32_t texture,
                     float w, float h) {
  BeginBlendedObjects();
  PlaceObject(camera, x, y, angle);
  DrawTexturedQuad(texture, 0, 0, w, h);
  EndBlendedObjects(camera);
}
}  // namespace

void DrawSpritePreview(const RenderState& render, const TXObject& t) {
  DrawPreviewQuad(render.SavedModelView, t.X, t.Y, t.Angle,
                  render.Images.CatalogueTexture(t.CatalogueIndex), t.Width, t.Height);
}

void DrawGeneratorPreview(const RenderState& render, const TGenerator& generator,
                          const T_Generator_System& g) {
  DrawPreviewQuad(render.SavedModelView, generator.X, generator.Y, 0, render.Images.GeneratorIcon,
                  g.IconWidth, g.IconHeight);
}

void DrawGunPreview(const RenderState& render, const TGun& gun, int32_t font, float haloWidth) {
  BeginBlendedObjects();
  DrawGun(render, gun, font, haloWidth);
  EndBlendedObjects(render.SavedModelView);
}
