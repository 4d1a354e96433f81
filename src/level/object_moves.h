// Moves of objects of one kind as one change. Objects that change rows leave
// their rows in one pass and join their new rows in one pass, so a move of many
// objects sharing a row costs what the rows hold, not their product. Within its
// row an object keeps its slot; into another row it goes where a reload of the
// saved level would file it (before the first object numbered higher). The row
// lists a change touched are kept, so undoing it gives them back exactly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "level/row_index.h"
#include "level/sprites.h"
#include "level/vector_math.h"

struct ObjectMove {
  int32_t number = 0;  // 1-based
  TPoint3f from, to;
};

// The row lists a change replaced, as they were before it.
struct MovedRows {
  std::vector<std::pair<int32_t, std::vector<int32_t>>> rows;
};

namespace object_moves_detail {

// A sprite shows its new place at once and drifts on from there.
template <class System>
void ShowPlaceAfresh(System& system, int32_t index) {
  if constexpr (std::is_same_v<System, T_XObject_System>) ResetShownPose(system.Items[index]);
}

template <class System>
void FileRow(System& system, int32_t row, const std::vector<int32_t>& list) {
  std::vector<int32_t>& stored = system.RowLists[row];
  if (stored.size() < list.size()) stored.resize(list.size());
  std::copy(list.begin(), list.end(), stored.begin());
  system.RowCounts[row] = static_cast<int32_t>(list.size());
  for (int32_t s = 0; s < static_cast<int32_t>(list.size()); ++s) {
    system.Items[list[s]].Row = row;
    system.Items[list[s]].Slot = s;
  }
}

}  // namespace object_moves_detail

// Puts each object at its move's `to`; returns what RevertMoves needs.
template <class System>
MovedRows ApplyMoves(System& system, const std::vector<ObjectMove>& moves) {
  using namespace object_moves_detail;
  constexpr int32_t kLeaving = -1;  // marks, for the one pass, an object leaving its row
  std::vector<std::pair<int32_t, int32_t>> arrivals;  // (row, index)
  // Rows are few and fixed: marked and counted per row rather than sorted, so a
  // move of 100,000 objects costs no sort of them.
  const size_t rowCount = system.RowCounts.size();
  std::vector<uint8_t> rowTouched(rowCount, 0);
  std::vector<int32_t> arrivingInRow(rowCount, 0);
  for (const ObjectMove& move : moves) {
    const int32_t i = move.number - 1;
    auto& item = system.Items[i];
    item.X = move.to.x;
    item.Y = move.to.y;
    item.Z = move.to.z;
    ShowPlaceAfresh(system, i);
    const int32_t row = RowOfY(move.to.y);
    if (row == item.Row) continue;
    rowTouched[size_t(item.Row)] = rowTouched[size_t(row)] = 1;
    ++arrivingInRow[size_t(row)];
    arrivals.emplace_back(row, i);
    item.Row = kLeaving;
  }
  std::vector<int32_t> touched;
  for (size_t row = 0; row < rowCount; ++row)
    if (rowTouched[row]) touched.push_back(int32_t(row));
  // By row (a counting sort, keeping the moves' order), then by index within a row.
  {
    std::vector<int32_t> start(rowCount + 1, 0);
    for (size_t row = 0; row < rowCount; ++row) start[row + 1] = start[row] + arrivingInRow[row];
    std::vector<std::pair<int32_t, int32_t>> byRow(arrivals.size());
    for (const auto& arrival : arrivals) byRow[size_t(start[size_t(arrival.first)]++)] = arrival;
    arrivals = std::move(byRow);
    for (auto first = arrivals.begin(); first != arrivals.end();) {
      const auto last = first + arrivingInRow[size_t(first->first)];
      if (!std::is_sorted(first, last)) std::sort(first, last);
      first = last;
    }
  }

  MovedRows before;
  before.rows.reserve(touched.size());
  for (const int32_t row : touched) {
    const auto& list = system.RowLists[row];
    before.rows.emplace_back(
        row, std::vector<int32_t>(list.begin(), list.begin() + system.RowCounts[row]));
  }
  // Those leaving are marked until every row is read, so read them all first.
  std::vector<std::vector<int32_t>> staying(before.rows.size());
  for (size_t r = 0; r < before.rows.size(); ++r)
    for (const int32_t i : before.rows[r].second)
      if (system.Items[i].Row != kLeaving) staying[r].push_back(i);
  // Each row merged with those joining it, by number.
  auto arriving = arrivals.begin();
  std::vector<int32_t> list;
  for (size_t r = 0; r < before.rows.size(); ++r) {
    const int32_t row = before.rows[r].first;
    list.clear();
    const auto end =
        std::find_if(arriving, arrivals.end(), [row](const auto& a) { return a.first != row; });
    for (const int32_t i : staying[r]) {
      for (; arriving != end && arriving->second < i; ++arriving) list.push_back(arriving->second);
      list.push_back(i);
    }
    for (; arriving != end; ++arriving) list.push_back(arriving->second);
    FileRow(system, row, list);
  }
  return before;
}

// Undoes ApplyMoves exactly, given what it returned; valid on the lists exactly
// as that ApplyMoves left them.
template <class System>
void RevertMoves(System& system, const std::vector<ObjectMove>& moves, const MovedRows& before) {
  using namespace object_moves_detail;
  for (const ObjectMove& move : moves) {
    auto& item = system.Items[move.number - 1];
    item.X = move.from.x;
    item.Y = move.from.y;
    item.Z = move.from.z;
    ShowPlaceAfresh(system, move.number - 1);
  }
  for (const auto& [row, list] : before.rows) FileRow(system, row, list);
}
