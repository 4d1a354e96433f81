/*
 * Reads a level's reach and spread through each kind's row lists. Both public queries walk the
 * kinds in list order: counting fills one array slot per kind, while the search for the farthest Y
 * carries one optional through the systems, so each improves on what earlier ones found. The two
 * lengths are that Y, or its row, held to a minimum.
 */
#include "level/level_extent.h"

#include <algorithm>
#include <cmath>

namespace {

template <class System>
int32_t CountInRowsOf(const System& system, int32_t firstRow, int32_t lastRow) {
  if (!system.RowsAllocated()) return 0;
  int32_t count = 0;
  // Clamping both ends makes a range wholly outside the table, or one with firstRow above lastRow,
  // count 0.
  for (int32_t r = std::max(firstRow, 0); r <= std::min(lastRow, kRowCount - 1); ++r)
    count += system.RowCounts[r];
  return count;
}

template <class System>
void TakeFarthest(const System& system, std::optional<float>& farthest) {
  if (system.Count <= 0 || !system.RowsAllocated()) return;
  // Rows follow Y, so the farthest object is in the last row holding a finite Y;
  // infinite Ys are filed under the last row, NaN under the first.
  for (int32_t r = kRowCount - 1; r >= 0; --r) {
    bool found = false;
    system.ForEachInRow(r, [&](int32_t i) {
      const float y = system.Items[i].Y;
      if (!std::isfinite(y)) return;
      found = true;
      if (!farthest || y > *farthest) farthest = y;
    });
    // Set by a finite Y even when an earlier system reaches farther, since lower rows cannot beat
    // this one.
    if (found) return;
  }
}

}  // namespace

RowBandCounts CountInRows(const Level& level, int32_t firstRow, int32_t lastRow) {
  RowBandCounts counts{};
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    counts[RecordIndex<Record>()] =
        CountInRowsOf(level.*RecordKind<Record>::kSystem, firstRow, lastRow);
  });
  return counts;
}

std::optional<float> FarthestObjectY(const Level& level) {
  std::optional<float> farthest;
  ForEachSystem(level, [&farthest](const auto& system) { TakeFarthest(system, farthest); });
  return farthest;
}

float LevelLength(const Level& level) {
  const std::optional<float> farthest = FarthestObjectY(level);
  return farthest && *farthest > kShortestLevelLength ? *farthest : kShortestLevelLength;
}

float OccupiedLength(const Level& level) {
  const std::optional<float> farthest = FarthestObjectY(level);
  // Row 20 gives 22, the end of row 21; row 3 gives 5, which becomes 10.
  const int32_t rows = farthest ? RowOfY(*farthest) + 2 : 0;
  return float(std::max(rows, kShortestOccupiedRows));
}
