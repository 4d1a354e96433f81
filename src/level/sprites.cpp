/*
 * Keeps the sprite list and image catalogue and animates the sprites' shown poses. A frame step
 * visits the sprites of the given rows through the row index, starts each pose from the authored
 * values if it is not live yet, then moves it on. Only Shown is written, so a sprite that drifts
 * out of its row stays filed under its authored Y.
 */
#include "level/sprites.h"

#include "platform/cp1251.h"

void AddSprite(T_XObject_System& system, const TXObject& sprite) {
  // A copy of a shown sprite (a carried one, say) starts again where it was put.
  ResetShownPose(system.Items[system.Add(sprite)]);
}

void DeleteSprite(T_XObject_System& system, int32_t number) { system.Delete(number); }

namespace {

int32_t FindExactly(const T_XObject_System& system, const std::string& name) {
  int32_t entry = kNotInCatalogue;
  // Runs to the end, so of duplicate names the last entry wins.
  for (int32_t i = 0; i < system.CatalogueCount; ++i)
    if (system.CatalogueNames[i] == name) entry = i;
  return entry;
}

}  // namespace

int32_t FindCatalogueEntry(const T_XObject_System& system, const std::string& fileName) {
  // Maps store names in CP1251; earlier builds wrote the UTF-8 name itself.
  if (const auto utf8 = Cp1251ToUtf8Exactly(fileName); utf8 && *utf8 != fileName) {
    if (const int32_t entry = FindExactly(system, *utf8); entry != kNotInCatalogue) return entry;
  }
  return FindExactly(system, fileName);
}

void AddCatalogueEntry(T_XObject_System& system, const std::string& name, TPoint2f pixelSize) {
  // FindExactly reads names up to this count, so it must grow together with both lists.
  ++system.CatalogueCount;
  system.CatalogueNames.push_back(name);
  system.CatalogueSizes.push_back(pixelSize);
}

namespace {
constexpr float kFullTurn = 360.0f;

// Intermediates in double, one rounding to single per stored field.
void Spin(SpritePose& pose, float spin, float frameDelta) {
  // From 350, a spin of 40 over 0.5 s gives 370, stored as 10; exactly 360 stays.
  pose.Angle = static_cast<float>(pose.Angle + double(spin) * frameDelta);
  if (pose.Angle > kFullTurn) pose.Angle = pose.Angle - kFullTurn;  // once, as always
}

SpritePose& LivePose(TXObject& s) {
  if (!s.Shown.Live) s.Shown = SpritePose{s.X, s.Y, s.Angle, true};
  return s.Shown;
}
}  // namespace

bool UpdateSprites(T_XObject_System& system, int32_t b, float frameDelta) {
  return UpdateSprites(system, ThreeRowsFrom(b), frameDelta);
}

bool UpdateSprites(T_XObject_System& system, RowRange rows, float frameDelta) {
  const int32_t b = rows.First;
  if (system.Count <= 0 || b < 0 || b >= kRowCount || rows.Last < b) return false;
  bool moving = false;
  system.ForEachInRow(b, [&](int32_t i) {
    TXObject& s = system.Items[i];
    SpritePose& pose = LivePose(s);
    TPoint3f d;
    // The direction is taken afresh from the shown pose: an offset of (3, 4, 0) gives (0.6, 0.8,
    // 0), so Speed 10 over 0.1 s moves it by 0.6 and 0.8.
    NormalizeVector(
        SubtractPoints(Point3f(s.TargetX, s.TargetY, s.TargetZ), Point3f(pose.X, pose.Y, s.Z)), d);
    pose.X = static_cast<float>(pose.X + double(d.x) * s.Speed * frameDelta);
    pose.Y = static_cast<float>(pose.Y + double(d.y) * s.Speed * frameDelta);
    Spin(pose, s.Spin, frameDelta);
    moving = moving || s.Spin != 0 || (s.Speed != 0 && (d.x != 0 || d.y != 0));
  });
  // With a single row, First exceeds Last here and nothing is visited.
  system.ForEachInRows({b + 1, rows.Last}, [&](int32_t i) {
    TXObject& s = system.Items[i];
    Spin(LivePose(s), s.Spin, frameDelta);
    moving = moving || s.Spin != 0;
  });
  return moving;
}
