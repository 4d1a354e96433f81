// The sprites' drawing: their draws in the two passes, the preview, the quad an
// outline goes round and their far-view mark. (The catalogue's load is in
// render/gl/level_images.h; the sprites' motion, UpdateSprites, is level logic and
// lives in level/sprites.h.)
#pragma once

#include <cstdint>

#include "level/sprites.h"
#include "render/gl/kind_draw.h"

struct RenderState;

// Draws the sprites of the rows given blended at their shown poses, each with its
// catalogue entry's texture (none for a sprite whose image is not in the
// catalogue); returns how many it drew.
int32_t DrawSprites(const RenderState& render, const T_XObject_System& system, RowRange rows);

// Draws the sprites of the rows given in their pick colours at their authored places
// (texturing is off in the pick pass).
void DrawSpritesForPicking(const RenderState& render, const T_XObject_System& system,
                           RowRange rows);

// Turned by its angle, with its catalogue entry's texture.
void DrawSpritePreview(const RenderState& render, const TXObject& sprite);

template <>
struct KindDraw<TXObject> {
  static int32_t Draw(const RenderState& render, const T_XObject_System& system, RowRange rows,
                      const LabelStyle&) {
    return DrawSprites(render, system, rows);
  }
  static void DrawForPicking(const RenderState& render, const T_XObject_System& system,
                             RowRange rows) {
    DrawSpritesForPicking(render, system, rows);
  }
  static void DrawPreview(const RenderState& render, const TXObject& sprite,
                          const T_XObject_System&, const LabelStyle&) {
    DrawSpritePreview(render, sprite);
  }
  // At its shown pose: the level's step may have moved it.
  static DrawnQuad Quad(const TXObject& s, const T_XObject_System&) {
    const SpritePose pose = ShownPose(s);
    return {pose.X, pose.Y, pose.Angle, s.Width, s.Height};
  }
  // The mean of the colours of the images there.
  static MarkColour MarkColourIn(const MarkCell& cell) {
    const float n = float(cell.Of(RecordKind<TXObject>::kKind));
    return {cell.r / n, cell.g / n, cell.b / n};
  }
  static constexpr float kLabelReach = 0;
};
