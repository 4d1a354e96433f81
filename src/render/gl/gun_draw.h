// The guns' drawing: their draws in the two passes, the preview, the quad an
// outline goes round and their far-view mark (the gun image's load is in
// render/gl/level_images.h).
#pragma once

#include <cstdint>

#include "level/guns.h"
#include "render/gl/kind_draw.h"

struct RenderState;

// The turn a gun is drawn with, in degrees: Angle + 90, so that a gun at Angle 0
// lies across the level (the image's length runs along X).
float DrawnGunTurn(const TGun& gun);

// One gun, its look decided by its Version alone: version 1 is the renderer's gun
// image; any other version a white rectangle with its version number on it,
// upright, in `font` with the label halo `haloWidth` wide (see DrawLabel). Width and
// Height are along the gun's own axes, turned by DrawnGunTurn. Expects the state of
// BeginBlendedObjects and leaves it so.
void DrawGun(const RenderState& render, const TGun& gun, int32_t font, float haloWidth);

// Guns of the rows given blended, each drawn by DrawGun; returns how many it drew.
int32_t DrawGuns(const RenderState& render, const TGun_System& system, RowRange rows, int32_t font,
                 float haloWidth);

// The unturned rectangles (Width along X, Height along Y) in pick colours.
void DrawGunsForPicking(const RenderState& render, const TGun_System& system, RowRange rows);

// Exactly as the gun will look once placed (DrawGun).
void DrawGunPreview(const RenderState& render, const TGun& gun, int32_t font, float haloWidth);

template <>
struct KindDraw<TGun> {
  static int32_t Draw(const RenderState& render, const TGun_System& system, RowRange rows,
                      const LabelStyle& labels) {
    return DrawGuns(render, system, rows, labels.font, labels.haloWidth);
  }
  static void DrawForPicking(const RenderState& render, const TGun_System& system, RowRange rows) {
    DrawGunsForPicking(render, system, rows);
  }
  static void DrawPreview(const RenderState& render, const TGun& gun, const TGun_System&,
                          const LabelStyle& labels) {
    DrawGunPreview(render, gun, labels.font, labels.haloWidth);
  }
  static DrawnQuad Quad(const TGun& g, const TGun_System& system) { return PlacedQuad(g, system); }
  static MarkColour MarkColourIn(const MarkCell&) { return {0.3f, 0.9f, 1.0f}; }
  // The version number lies on the gun.
  static constexpr float kLabelReach = 0;
};
