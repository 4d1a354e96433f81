// The drawing order of one kind's objects: the list order, which the map file
// stores and the game draws by, and each row's order, which the view draws by.
// A change of order moves some objects in the list as one step; the rows that
// hold them are filed again in the new list order, as a reload of the saved
// level would file them, so the view and the game agree. Every other row keeps
// its order, its entries renumbered. What a change replaced is kept, so undoing
// it gives the lists back exactly.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "level/object_moves.h"
#include "level/row_index.h"
#include "level/vector_math.h"

enum class OrderChange {
  ToFront,   // after every other object
  ToBack,    // before every other object
  Forward,   // just after the next object that overlaps it
  Backward,  // just before the previous object that overlaps it
};

namespace object_order_detail {

// Half the width and height of the upright box around an object as drawn.
template <class Record>
TPoint2f HalfExtent(const Record& item) {
  const double turn = item.Angle * kDegToRad;
  const double c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
  return {float((c * item.Width + s * item.Height) / 2),
          float((s * item.Width + c * item.Height) / 2)};
}

template <class Record>
bool Overlap(const Record& a, const Record& b) {
  const TPoint2f ea = HalfExtent(a), eb = HalfExtent(b);
  return std::abs(a.X - b.X) < ea.x + eb.x && std::abs(a.Y - b.Y) < ea.y + eb.y;
}

// The nearest object after (forward) or before index `i` in the list that
// overlaps it and does not move; -1 for none. Objects in rows further than one
// from its own are taken not to overlap it, as the view draws three rows.
template <class System>
int32_t NearestOverlapping(const System& system, int32_t i, bool forward,
                           const std::vector<char>& moving) {
  int32_t best = -1;
  const int32_t row = system.Items[i].Row;
  for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, kRowCount - 1); ++r)
    system.ForEachInRow(r, [&](int32_t j) {
      if (moving[j] || !Overlap(system.Items[i], system.Items[j])) return;
      if (forward ? j > i && (best < 0 || j < best) : j < i && j > best) best = j;
    });
  return best;
}

}  // namespace object_order_detail

// The list order after `change` of the objects `numbers` (1-based): they keep
// their order among themselves.
template <class System>
std::vector<int32_t> ChangedOrder(const System& system, const std::vector<int32_t>& numbers,
                                  OrderChange change) {
  using namespace object_order_detail;
  std::vector<char> moving(size_t(system.Count), 0);
  for (const int32_t n : numbers) moving[n - 1] = 1;
  // Where each moving object goes: before or after which staying one (-1: the
  // ends of the list, or where it is when nothing overlaps it).
  std::vector<int32_t> anchor(size_t(system.Count), -1);
  for (int32_t i = 0; i < system.Count; ++i)
    if (moving[i] && (change == OrderChange::Forward || change == OrderChange::Backward))
      anchor[i] = NearestOverlapping(system, i, change == OrderChange::Forward, moving);
  std::vector<std::vector<int32_t>> at(size_t(system.Count));  // moving ones by anchor
  std::vector<int32_t> front, back;
  for (int32_t i = 0; i < system.Count; ++i) {
    if (!moving[i]) continue;
    if (change == OrderChange::ToFront) front.push_back(i);
    if (change == OrderChange::ToBack) back.push_back(i);
    if (anchor[i] >= 0) at[anchor[i]].push_back(i);
  }
  std::vector<int32_t> order(back);
  order.reserve(size_t(system.Count));
  for (int32_t i = 0; i < system.Count; ++i) {
    if (moving[i]) {
      const bool stays =
          anchor[i] < 0 && change != OrderChange::ToFront && change != OrderChange::ToBack;
      if (stays) order.push_back(i);
      continue;
    }
    if (change == OrderChange::Backward) order.insert(order.end(), at[i].begin(), at[i].end());
    order.push_back(i);
    if (change == OrderChange::Forward) order.insert(order.end(), at[i].begin(), at[i].end());
  }
  order.insert(order.end(), front.begin(), front.end());
  return order;
}

// Puts the list in `order` (from ChangedOrder for the objects `numbers`, 1-based,
// before the change); returns the rows it filed again: those of these objects.
template <class System>
MovedRows ApplyOrder(System& system, const std::vector<int32_t>& order,
                     const std::vector<int32_t>& numbers) {
  const int32_t count = system.Count;
  std::vector<int32_t> newIndex(static_cast<size_t>(count));
  for (int32_t n = 0; n < count; ++n) newIndex[order[n]] = n;
  std::vector<char> refiled(size_t(kRowCount), 0);
  for (const int32_t number : numbers) refiled[system.Items[number - 1].Row] = 1;
  MovedRows before;
  for (int32_t row = 0; row < kRowCount; ++row) {
    if (!refiled[row]) continue;
    const auto& list = system.RowLists[row];
    before.rows.emplace_back(
        row, std::vector<int32_t>(list.begin(), list.begin() + system.RowCounts[row]));
  }
  std::vector<typename decltype(system.Items)::value_type> items(system.Items.begin(),
                                                                 system.Items.begin() + count);
  for (int32_t n = 0; n < count; ++n) system.Items[n] = std::move(items[order[n]]);
  for (int32_t row = 0; row < kRowCount; ++row) {
    auto& list = system.RowLists[row];
    for (int32_t s = 0; s < system.RowCounts[row]; ++s) list[s] = newIndex[list[s]];
    if (!refiled[row]) continue;
    std::sort(list.begin(), list.begin() + system.RowCounts[row]);
    for (int32_t s = 0; s < system.RowCounts[row]; ++s) system.Items[list[s]].Slot = s;
  }
  return before;
}

// Undoes ApplyOrder exactly, given its order and what it returned; valid on the
// lists exactly as that ApplyOrder left them.
template <class System>
void RevertOrder(System& system, const std::vector<int32_t>& order, const MovedRows& before) {
  const int32_t count = system.Count;
  std::vector<typename decltype(system.Items)::value_type> items(system.Items.begin(),
                                                                 system.Items.begin() + count);
  for (int32_t n = 0; n < count; ++n) system.Items[order[n]] = std::move(items[n]);
  for (int32_t row = 0; row < kRowCount; ++row) {
    auto& list = system.RowLists[row];
    for (int32_t s = 0; s < system.RowCounts[row]; ++s) list[s] = order[list[s]];
  }
  for (const auto& [row, list] : before.rows) object_moves_detail::FileRow(system, row, list);
}
