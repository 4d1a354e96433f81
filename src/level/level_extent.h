// How far a level reaches and how its objects spread along it, read from the row
// index alone: the cost follows the number of rows asked about, never the number
// of objects, so an overview of a long level costs what one of a short one does.
#pragma once

#include <cstdint>
#include <optional>

#include "level/level.h"

// A level is at least its row table long.
constexpr float kShortestLevelLength = float(kRowCount);

struct RowBandCounts {
  int32_t Sprites = 0, Generators = 0, Guns = 0;
  bool operator==(const RowBandCounts&) const = default;
};

// Objects of each kind filed under rows firstRow..lastRow (rows outside the table
// hold nothing; a Y past the table is filed under its last row).
RowBandCounts CountInRows(const Level& level, int32_t firstRow, int32_t lastRow);

// The largest Y of any object, nullopt when the level is empty. Reads only the
// last non-empty row of each system.
std::optional<float> FarthestObjectY(const Level& level);

// From 0 to the larger of kShortestLevelLength and the farthest object.
float LevelLength(const Level& level);
