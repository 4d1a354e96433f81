// The frame every kind's drawing description fills in, and what the passes use to
// walk them. Each kind describes its drawing once, in its own file, as
// KindDraw<Record> (render/gl/kind_draws.h lists them):
//   static int32_t Draw(const RenderState&, const System&, RowRange, const LabelStyle&);
//     the objects of the rows given blended, as the view shows them; returns how
//     many it drew;
//   static void DrawForPicking(const RenderState&, const System&, RowRange);
//     the same objects in their pick colours (texturing is off in the pick pass);
//   static void DrawPreview(const RenderState&, const Record&, const System&, const LabelStyle&);
//     the object being placed or carried, blended at its own place;
//   static DrawnQuad Quad(const Record&, const System&);
//     the quad the visible pass draws for an object of the level (outlined round;
//     DrawPreview draws PlacedQuad);
//   static MarkColour MarkColourIn(const MarkCell&);
//     the colour of the kind's mark in a cell of the far view's raster;
//   static constexpr float kLabelReach;
//     how far its labels reach beyond its quad, in world units (which rows a
//     range must draw, DrawingReach).
// A kind given at run time is dispatched by ForRecordKind (level/record_kinds.h).
// Everything is resolved at compile time: a walk over the kinds costs what the
// calls it replaces did.
#pragma once

#include <cmath>
#include <cstdint>

#include "level/record_kinds.h"
#include "render/level_marks.h"

struct RenderState;

template <class Record>
struct KindDraw;

// What labels are written with, for the kinds that write any: the font
// (Renderer::CreateBitmapFont) and the light halo round them, in world units
// (one pixel of the view; 0 draws none, see DrawLabel).
struct LabelStyle {
  int32_t font = 0;
  float haloWidth = 0;
};

// A quad as drawn: centre, turn in degrees, size along its own axes.
struct DrawnQuad {
  float x = 0, y = 0, angle = 0, width = 0, height = 0;
};

// An object's quad at its authored place, as its kind's QuadShapeOf gives it.
template <class Record, class System>
DrawnQuad PlacedQuad(const Record& object, const System& system) {
  const QuadShape shape = QuadShapeOf(system, object);
  return {object.X, object.Y, shape.angle, shape.width, shape.height};
}

// Half the diagonal of a width × height rectangle: how far it reaches from its
// centre, whatever its turn; 0 when that is not finite.
inline float HalfDiagonal(float width, float height) {
  const float half = std::hypot(width, height) / 2;
  return std::isfinite(half) ? half : 0.0f;
}

// The level's list of the kind whose record is Record.
template <class Record>
const auto& KindSystem(const Level& level) {
  return level.*RecordKind<Record>::kSystem;
}
