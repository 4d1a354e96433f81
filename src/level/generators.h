// Enemy generators: spawn points with an enemy kind, variant, frequency and
// quantity. Drawing lives in render/gl/generator_draw.h.
#pragma once

#include <cstdint>

#include "level/row_index.h"
#include "level/same_bits.h"
#include "level/stored_fields.h"
#include "level/vector_math.h"

struct TGenerator {
  float X = 0, Y = 0, Z = 0;
  bool RandomX = false;   // "Рендом по X"
  int32_t Kind = 0;       // 0 ships, 1 asteroids, -1 none chosen
  int32_t Variant = 0;    // 0..9, -1 none chosen
  int32_t Frequency = 0;  // per second
  int32_t Quantity = 0;
  int32_t Row = 0;
  int32_t Slot = 0;
  auto Fields() const {
    return std::tie(X, Y, Z, RandomX, Kind, Variant, Frequency, Quantity, Row, Slot);
  }
  bool operator==(const TGenerator& o) const { return SameFields(Fields(), o.Fields()); }
};

// Its stored fields.
template <RecordOf<TGenerator> R, class Visitor>
constexpr void VisitFields(R& g, Visitor& v) {
  v.Float("X", g.X);
  v.Float("Y", g.Y);
  v.Float("Z", g.Z);
  v.Flag("RandomX", g.RandomX);
  v.Int("Kind", g.Kind);
  v.Int("Variant", g.Variant);
  v.Int("Frequency", g.Frequency);
  v.Int("Quantity", g.Quantity);
  v.Int("Row", g.Row);
  v.Int("Slot", g.Slot);
}

// Generators of the behaviour are Items of the row-indexed list. Every generator
// shows the one icon, at this size.
struct T_Generator_System : RowIndexedList<TGenerator> {
  float IconWidth = 0;  // world units (pixels / 400)
  float IconHeight = 0;
};

constexpr float kIconPixelsPerUnit = 400.0f;

// The icon's size from the icon image's size in pixels (x wide, y high).
void SetIconSize(T_Generator_System& system, TPoint2f pixels);

// The one icon, never turned.
inline QuadShape QuadShapeOf(const T_Generator_System& system, const TGenerator&) {
  return {0, system.IconWidth, system.IconHeight};
}

void AddGenerator(T_Generator_System& system, const TGenerator& generator);
void DeleteGenerator(T_Generator_System& system, int32_t number);
