/*
 * Draws guns for the visible pass, the preview and the pick pass. DrawGuns and DrawGunPreview both
 * go through DrawGun between BeginBlendedObjects and EndBlendedObjects, so a change to a gun's
 * look reaches both at once. The pick pass draws plain rectangles of its own.
 */
#include "render/gl/gun_draw.h"

#include <GL/gl.h>

#include <string>

#include "platform/number_text.h"
#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/pick_colour.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"

namespace {
constexpr float kVersionTextSize = 0.05f;  // character height, world units
}  // namespace

float DrawnGunTurn(const TGun& gun) { return gun.Angle + kGunImageTurn; }

void DrawGun(const RenderState& render, const TGun& g, int32_t font, float haloWidth) {
  PlaceObject(render.SavedModelView, g.X, g.Y, DrawnGunTurn(g));
  glColor3f(1, 1, 1);
  if (g.Version == kStandardGunVersion) {
    DrawTexturedQuad(render.Images.Gun, 0, 0, g.Width, g.Height);
    return;
  }
  glDisable(GL_TEXTURE_2D);
  DrawQuad(0, 0, g.Width, g.Height);
  glEnable(GL_TEXTURE_2D);
  // Upright, centred on the gun, whatever its turn: a number lying on its side
  // reads badly.
  const std::string version = FormatInt(g.Version);
  // Each character is half as wide as it is high, so version 12 is 2 × 0.05 / 2 = 0.05 wide and
  // starts at -0.025.
  const float textWidth = static_cast<float>(version.size()) * kVersionTextSize / 2;
  // Placing again without an angle reloads the camera matrix, which drops the gun's turn for the
  // text.
  PlaceObject(render.SavedModelView, g.X, g.Y);
  DrawLabel(render.Fonts, font, version, kVersionTextSize, -textWidth / 2, -kVersionTextSize / 2,
            haloWidth);
  // Undoes the black that DrawLabel leaves, so the caller still has the white set by
  // BeginBlendedObjects.
  glColor3f(1, 1, 1);
}

int32_t DrawGuns(const RenderState& render, const TGun_System& system, RowRange rows, int32_t font,
                 float haloWidth) {
  int32_t drawn = 0;
  if (system.Count <= 0 || rows.Last < rows.First) return drawn;
  BeginBlendedObjects();
  system.ForEachInRows(rows, [&](int32_t i) {
    DrawGun(render, system.Items[i], font, haloWidth);
    ++drawn;
  });
  EndBlendedObjects(render.SavedModelView);
  return drawn;
}

void DrawGunsForPicking(const RenderState& render, const TGun_System& system, RowRange rows) {
  // Comes before the early return, so the colour is white even when there is nothing to draw.
  glColor4f(1, 1, 1, 1);
  if (system.Count <= 0 || rows.Last < rows.First) return;
  // Texturing is off in the pick pass: the flat rectangle is what a click selects.
  system.ForEachInRows(rows, [&](int32_t i) {
    const TGun& g = system.Items[i];
    SetPickColour(i + 1);
    PlaceObject(render.SavedModelView, g.X, g.Y);
    DrawQuad(0, 0, g.Width, g.Height);
  });
  RestoreCameraMatrix(render.SavedModelView);
}

void DrawGunPreview(const RenderState& render, const TGun& gun, int32_t font, float haloWidth) {
  BeginBlendedObjects();
  DrawGun(render, gun, font, haloWidth);
  EndBlendedObjects(render.SavedModelView);
}
