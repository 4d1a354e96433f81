#include "render/gl/sprite_draw.h"

#include <GL/gl.h>

#include "render/gl/draw_state.h"
#include "render/gl/pick_colour.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"

int32_t DrawSprites(const RenderState& render, const T_XObject_System& system, RowRange rows) {
  int32_t drawn = 0;
  if (system.Count <= 0 || rows.Last < rows.First) return drawn;
  BeginBlendedObjects();
  // Modulating by opaque white changes no texel; replacing draws the same pixels
  // and spares a software renderer the colour it would interpolate per pixel.
  GLint textureMode = GL_MODULATE;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  RestoreCameraMatrix(render.SavedModelView);
  // Runs of sprites with the same image share one primitive; the drawing order,
  // and so what covers what, stays the visiting order. Each is cut to the part of
  // its image that can show (the pick draw keeps the whole quad: it is what a
  // click selects). Neighbours mostly share an entry, so its texture and part are
  // looked up only when the entry changes.
  bool open = false;
  uint32_t bound = 0;
  bool looked = false;
  int32_t entry = kNotInCatalogue;
  uint32_t texture = 0;
  const TexturePart* part = nullptr;
  system.ForEachInRows(rows, [&](int32_t i) {
    const TXObject& s = system.Items[i];
    if (!looked || s.CatalogueIndex != entry) {
      looked = true;
      entry = s.CatalogueIndex;
      texture = render.Images.CatalogueTexture(entry);
      part = &render.Textures.VisiblePart(texture);
    }
    if (!open || texture != bound) {
      if (open) EndTurnedQuads();
      glBindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
      BeginTurnedQuads();
      open = true;
    }
    const SpritePose pose = ShownPose(s);
    AddTurnedQuad(pose.X, pose.Y, pose.Angle, s.Width, s.Height, *part);
    ++drawn;
  });
  if (open) EndTurnedQuads();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode);
  EndBlendedObjects(render.SavedModelView);
  return drawn;
}

void DrawSpritesForPicking(const RenderState& render, const T_XObject_System& system,
                           RowRange rows) {
  glColor4f(1, 1, 1, 1);
  if (system.Count <= 0 || rows.Last < rows.First) return;
  // Texturing is off in the pick pass, so every sprite goes into one primitive. A
  // click picks what was authored, as everything that edits the level sees it.
  RestoreCameraMatrix(render.SavedModelView);
  BeginTurnedQuads();
  system.ForEachInRows(rows, [&](int32_t i) {
    const TXObject& s = system.Items[i];
    SetPickColour(i + 1);
    AddTurnedQuad(s.X, s.Y, s.Angle, s.Width, s.Height);
  });
  EndTurnedQuads();
}

void DrawSpritePreview(const RenderState& render, const TXObject& t) {
  DrawBlendedQuad(render.SavedModelView, t.X, t.Y, t.Angle,
                  render.Images.CatalogueTexture(t.CatalogueIndex), t.Width, t.Height);
}
