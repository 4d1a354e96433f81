// Row and Slot as a load files the records: the row of each record's Y, and its
// place among that row's records in list order. A level whose stored values are
// these is saved again with the same bytes after it is opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "mapfile/map_file.h"

// A Row or Slot a script left out, to be filled in; never a row or slot itself.
constexpr int32_t kRowSlotLeftOut = std::numeric_limits<int32_t>::min();

// A stored value a load would file otherwise.
struct RowSlotMismatch {
  int section;          // the kind's place in the list (level/record_kinds.h)
  size_t index;         // in its section, from 0
  const char* field;    // "Row" or "Slot"
  int32_t given;        // the stored value
  int32_t expected;     // what a load files
  std::string message;  // "sprites[12].Row: 5, but Y 6.2 is row 6"
};

// Sets every Row and Slot left out (kRowSlotLeftOut) to what a load computes;
// returns the given values that disagree with it, in record order.
std::vector<RowSlotMismatch> FillRowsAndSlots(MapContents& contents);
// The given values that disagree, the records left as they are.
std::vector<RowSlotMismatch> RowSlotMismatches(const MapContents& contents);
