#include "render/gl/gun_draw.h"

#include <GL/gl.h>

#include "render/gl/draw_state.h"
#include "render/gl/pick_colour.h"
#include "render/gl/primitives.h"
#include "render/gl/textures.h"
#include "render/render.h"

namespace {
constexpr char kGunImage[] = "qirel_resurs/gun/p1.png";
constexpr float kGunImageTurn = 90.0f;  // degrees: the image's length runs across the level
}  // namespace

void InitGuns(TGun_System& system, const std::string& programDir) {
  system.AllocateRows();
  LoadTexture(programDir + kGunImage, system.GunTexture);
}

void DrawGuns(const TGun_System& system, int32_t b) {
  if (system.Count <= 0 || b < 0) return;
  BeginBlendedObjects();
  system.ForEachVisible(b, [&](int32_t i) {
    const TGun& g = system.Items[i];
    PlaceObject(g.X, g.Y, g.Angle + kGunImageTurn);
    DrawTexturedQuad(g.Texture, 0, 0, g.Width, g.Height);
  });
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
