// Guns: turrets with a version; version 1 gets the standard look when added.
// Drawing lives in render/gl/gun_draw.h; the version alone picks the image.
#pragma once

#include <cstdint>

#include "level/row_index.h"
#include "level/same_bits.h"
#include "level/stored_fields.h"
#include "level/vector_math.h"

struct TGun {
  float X = 0, Y = 0, Z = 0;
  float Angle = 0;   // degrees; the editor only ever sets 0
  float Width = 0;   // along the gun's own X axis
  float Height = 0;  // along the gun's own Y axis
  int32_t Row = 0;
  int32_t Slot = 0;
  int32_t Version = 0;
  auto Fields() const { return std::tie(X, Y, Z, Angle, Width, Height, Row, Slot, Version); }
  bool operator==(const TGun& o) const { return SameFields(Fields(), o.Fields()); }
};

// Its stored fields; Angle is not stored: it stays zero when read.
template <RecordOf<TGun> R, class Visitor>
constexpr void VisitFields(R& g, Visitor& v) {
  v.Float("X", g.X);
  v.Float("Y", g.Y);
  v.Float("Z", g.Z);
  v.Int("Version", g.Version);
  v.Float("Width", g.Width);
  v.Float("Height", g.Height);
  v.Int("Row", g.Row);
  v.Int("Slot", g.Slot);
}

// Guns of the behaviour are Items of the row-indexed list.
struct TGun_System : RowIndexedList<TGun> {};

// The standard look of a version-1 gun, in world units.
constexpr int32_t kStandardGunVersion = 1;
constexpr float kStandardGunWidth = 0.05125f;
constexpr float kStandardGunHeight = 0.1375f;
// A gun is drawn turned by Angle + this many degrees, so that one at Angle 0
// lies across the level (the image's length runs along X).
constexpr float kGunImageTurn = 90.0f;

// The gun image, turned as it is drawn.
inline QuadShape QuadShapeOf(const TGun_System&, const TGun& g) {
  return {g.Angle + kGunImageTurn, g.Width, g.Height};
}

void AddGun(TGun_System& system, const TGun& gun);
void DeleteGun(TGun_System& system, int32_t number);
// Gives a record the standard look (size, angle 0).
void ApplyStandardGunLook(TGun& gun);
