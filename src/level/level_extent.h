// How far a level reaches and how its objects spread along it, read from the row
// index alone: the cost follows the number of rows asked about, never the number
// of objects, so an overview of a long level costs what one of a short one does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "level/level.h"
#include "level/record_kinds.h"

// A level is at least its row table long.
constexpr float kShortestLevelLength = float(kRowCount);
// What its objects occupy is shown at least this many rows long, so an empty or
// very short level still has a start and an end apart.
constexpr int32_t kShortestOccupiedRows = 10;

// Objects of each kind, in the kinds' order (level/record_kinds.h).
using RowBandCounts = std::array<int32_t, kRecordKindCount>;

// Objects of each kind filed under rows firstRow..lastRow (rows outside the table
// hold nothing; a Y past the table is filed under its last row).
RowBandCounts CountInRows(const Level& level, int32_t firstRow, int32_t lastRow);

// The largest finite Y of any object, nullopt when no object has one. An
// infinite or NaN Y (a map can carry them) has no place along the level, so it
// is passed over. Reads only the last rows of each system that hold an object.
std::optional<float> FarthestObjectY(const Level& level);

// From 0 to the larger of kShortestLevelLength and the farthest object: the
// range a camera Y typed by the designer is kept in.
float LevelLength(const Level& level);

// The level itself, as the overview shows it: from 0 to the end of the row after
// the farthest object's row, at least kShortestOccupiedRows. A whole number of
// rows, never more than kRowCount + 1.
float OccupiedLength(const Level& level);
