#include "level/level_extent.h"

#include <algorithm>

namespace {

template <class System>
int32_t CountInRowsOf(const System& system, int32_t firstRow, int32_t lastRow) {
  if (!system.RowsAllocated()) return 0;
  int32_t count = 0;
  for (int32_t r = std::max(firstRow, 0); r <= std::min(lastRow, kRowCount - 1); ++r)
    count += system.RowCounts[r];
  return count;
}

template <class System>
void TakeFarthest(const System& system, std::optional<float>& farthest) {
  if (system.Count <= 0 || !system.RowsAllocated()) return;
  int32_t r = kRowCount - 1;
  while (r >= 0 && system.RowCounts[r] == 0) --r;
  // Rows follow Y, so the farthest object is in the last row that holds any.
  system.ForEachInRow(r, [&](int32_t i) {
    const float y = system.Items[i].Y;
    if (!farthest || y > *farthest) farthest = y;
  });
}

}  // namespace

RowBandCounts CountInRows(const Level& level, int32_t firstRow, int32_t lastRow) {
  return {CountInRowsOf(level.SpriteSystem, firstRow, lastRow),
          CountInRowsOf(level.GeneratorSystem, firstRow, lastRow),
          CountInRowsOf(level.GunSystem, firstRow, lastRow)};
}

std::optional<float> FarthestObjectY(const Level& level) {
  std::optional<float> farthest;
  TakeFarthest(level.SpriteSystem, farthest);
  TakeFarthest(level.GeneratorSystem, farthest);
  TakeFarthest(level.GunSystem, farthest);
  return farthest;
}

float LevelLength(const Level& level) {
  const std::optional<float> farthest = FarthestObjectY(level);
  return farthest && *farthest > kShortestLevelLength ? *farthest : kShortestLevelLength;
}
