// Decor sprites: textured rectangles laid in the level plane, and the catalogue
// of sprite images found at start-up. Drawing lives in render/gl/sprite_draw.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/row_index.h"
#include "level/same_bits.h"
#include "level/sprite_name.h"
#include "level/stored_fields.h"
#include "level/vector_math.h"

// Where the view shows a sprite while the level animates: the drift and spin of
// Level::Step move this, never the authored record, so what is saved, picked or
// stepped to is what the designer put there. Display state only: two poses always
// compare equal, so records and levels compare by what was authored.
struct SpritePose {
  float X = 0, Y = 0, Angle = 0;
  bool Live = false;  // false: shown as authored (new, loaded or edited records)
  friend bool operator==(const SpritePose&, const SpritePose&) { return true; }
};

// A sprite's CatalogueIndex when its image is no entry of the catalogue.
constexpr int32_t kNotInCatalogue = -1;

struct TXObject {
  float X = 0, Y = 0, Z = 0;
  float TargetX = 0, TargetY = 0, TargetZ = 0;
  float Speed = 0;  // world units per second toward the target
  float Angle = 0;  // degrees about world Z
  float Spin = 0;   // degrees per second
  // The catalogue entry of its image (found by FileName); not stored in map files.
  int32_t CatalogueIndex = kNotInCatalogue;
  float Aspect = 0;     // image height / image width
  float Width = 0;      // along world X
  float Height = 0;     // along world Y
  SpriteName FileName;  // image name as the map file stores it (mapfile/map_names.h)
  int32_t Row = 0;
  int32_t Slot = 0;
  SpritePose Shown;
  auto Fields() const {
    return std::tie(X, Y, Z, TargetX, TargetY, TargetZ, Speed, Angle, Spin, CatalogueIndex, Aspect,
                    Width, Height, FileName, Row, Slot);
  }
  // The shown pose is display state: two records compare by what was authored.
  bool operator==(const TXObject& o) const { return SameFields(Fields(), o.Fields()); }
};

// Its stored fields; the catalogue entry and the shown pose are not stored.
template <RecordOf<TXObject> R, class Visitor>
constexpr void VisitFields(R& s, Visitor& v) {
  v.Float("X", s.X);
  v.Float("Y", s.Y);
  v.Float("Z", s.Z);
  v.Float("TargetX", s.TargetX);
  v.Float("TargetY", s.TargetY);
  v.Float("TargetZ", s.TargetZ);
  v.Float("Speed", s.Speed);
  v.Float("Angle", s.Angle);
  v.Float("Spin", s.Spin);
  v.Float("Aspect", s.Aspect);
  v.Float("Width", s.Width);
  v.Float("Height", s.Height);
  v.Int("Row", s.Row);
  v.Int("Slot", s.Slot);
  v.Name("FileName", s.FileName);  // last: the only field of varying size
}

// The pose the view draws: the animated one once the level has stepped it, else
// the authored position and angle.
inline SpritePose ShownPose(const TXObject& s) {
  return s.Shown.Live ? s.Shown : SpritePose{s.X, s.Y, s.Angle, false};
}
// Drops the animated pose, so the sprite shows its authored values again (after
// an edit of its angle, or when a copy of it is added).
inline void ResetShownPose(TXObject& s) { s.Shown = SpritePose{}; }

// Objects of the behaviour are Items of the row-indexed list. The catalogue lists
// the images by entry; whoever draws keeps its own texture for each entry.
struct T_XObject_System : RowIndexedList<TXObject> {
  std::vector<TPoint2f> CatalogueSizes;  // pixel width (x), pixel height (y)
  int32_t CatalogueCount = 0;
  std::vector<std::string> CatalogueNames;
};

// Its image, turned by its angle.
inline QuadShape QuadShapeOf(const T_XObject_System&, const TXObject& s) {
  return {s.Angle, s.Width, s.Height};
}

void AddSprite(T_XObject_System& system, const TXObject& sprite);
void DeleteSprite(T_XObject_System& system, int32_t number);
// The last catalogue entry named fileName read as CP1251, else byte-wise, or
// kNotInCatalogue.
int32_t FindCatalogueEntry(const T_XObject_System& system, const std::string& fileName);
// Appends one catalogue entry (the two lists stay the same length).
void AddCatalogueEntry(T_XObject_System& system, const std::string& name, TPoint2f pixelSize);

// Per-frame motion of the shown poses: base row b drifts toward its targets and
// spins; rows b+1 and b+2 only spin. frameDelta in seconds. The authored fields
// stay as they are. True when a sprite of those rows is in motion (spins, or
// drifts toward a target it is not at): the next frame would show it elsewhere.
bool UpdateSprites(T_XObject_System& system, int32_t b, float frameDelta);
// The same over the rows a frame draws: the first drifts and spins, the others
// only spin (at actual size, rows b..b+2 as above).
bool UpdateSprites(T_XObject_System& system, RowRange rows, float frameDelta);
