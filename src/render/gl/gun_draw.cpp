#include "render/gl/gun_draw.h"

#include <GL/gl.h>

#include <string>

#include "platform/number_text.h"
#include "render/gl/draw_state.h"
#include "render/gl/font.h"
#include "render/gl/pick_colour.h"
#include "render/gl/primitives.h"
#include "render/gl/textures.h"
#include "render/render.h"

namespace {
constexpr char kGunImage[] = "qirel_resurs/gun/p1.png";
constexpr float kGunImageTurn = 90.0f;     // degrees: the image's length runs across the level
constexpr float kVersionTextSize = 0.05f;  // character height, world units
}  // namespace

void InitGuns(TGun_System& system, const std::string& programDir) {
  system.AllocateRows();
  LoadTexture(programDir + kGunImage, system.GunTexture);
}

float DrawnGunTurn(const TGun& gun) { return gun.Angle + kGunImageTurn; }

void DrawGun(const TGun& g, const TGun_System& system, int32_t font, float haloWidth) {
  PlaceObject(g.X, g.Y, DrawnGunTurn(g));
  glColor3f(1, 1, 1);
  if (g.Version == kStandardGunVersion) {
    DrawTexturedQuad(system.GunTexture, 0, 0, g.Width, g.Height);
    return;
  }
  glDisable(GL_TEXTURE_2D);
  DrawQuad(0, 0, g.Width, g.Height);
  glEnable(GL_TEXTURE_2D);
  // Upright, centred on the gun, whatever its turn: a number lying on its side
  // reads badly.
  const std::string version = FormatInt(g.Version);
  const float textWidth = static_cast<float>(version.size()) * kVersionTextSize / 2;
  PlaceObject(g.X, g.Y);
  DrawLabel(font, version, kVersionTextSize, -textWidth / 2, -kVersionTextSize / 2, haloWidth);
  glColor3f(1, 1, 1);
}

void DrawGuns(const TGun_System& system, int32_t b, int32_t font, float haloWidth) {
  if (system.Count <= 0 || b < 0) return;
  BeginBlendedObjects();
  system.ForEachVisible(b, [&](int32_t i) { DrawGun(system.Items[i], system, font, haloWidth); });
  EndBlendedObjects();
}

void DrawGunsForPicking(const TGun_System& system, int32_t b) {
  glColor4f(1, 1, 1, 1);
  if (system.Count <= 0 || b < 0) return;
  system.ForEachVisible(b, [&](int32_t i) {
    const TGun& g = system.Items[i];
    SetPickColour(i + 1);
    PlaceObject(g.X, g.Y);
    DrawTexturedQuad(g.Texture, 0, 0, g.Width, g.Height);
  });
  RestoreCameraMatrix();
}
