// The row index shared by the three object systems: one dense object list, and
// every object filed under the level row of its Y, so a frame visits only the
// three rows at the camera whatever the length of the level.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

constexpr int32_t kRowCount = 10000;      // rows 0..9999
constexpr int32_t kObjectGrowStep = 100;  // object lists grow by this many records
constexpr int32_t kVisibleRows = 3;       // the fewest rows a frame visits: b, b+1, b+2

// Rows First..Last of the row index, both included; empty when Last < First.
struct RowRange {
  int32_t First = 0;
  int32_t Last = -1;
};

// Rows b..b+2, those of a frame at actual size; none for b outside the level.
constexpr RowRange ThreeRowsFrom(int32_t b) {
  if (b < 0 || b >= kRowCount) return {};
  return {b, std::min(b + kVisibleRows - 1, kRowCount - 1)};
}

// Row of a Y: truncated toward zero. Y outside the level (<= -1, >= 10000, inf)
// is filed under the nearest existing row and NaN under row 0, so no Y from a
// map file can reach outside the row tables; the object keeps its Y.
int32_t RowOfY(float y);

// Record must have the fields Y (float), Row and Slot (int32_t).
template <class Record>
struct RowIndexedList {
  std::vector<Record> Items;  // allocated length == Capacity; live: [0, Count)
  std::vector<std::vector<int32_t>> RowLists;
  std::vector<int32_t> RowCounts;
  int32_t Count = 0;
  int32_t Capacity = 0;

  // Start-up allocation of the 10000 rows.
  void AllocateRows() {
    RowLists.assign(kRowCount, {});
    RowCounts.assign(kRowCount, 0);
  }

  bool RowsAllocated() const { return RowCounts.size() == kRowCount; }

  // Appends a copy of the record and files it under its row; returns its index.
  int32_t Add(const Record& record) {
    if (!RowsAllocated()) AllocateRows();
    ++Count;
    if (Capacity < Count) {
      Capacity += kObjectGrowStep;
      Items.resize(Capacity);
    }
    const int32_t i = Count - 1;
    Items[i] = record;
    const int32_t r = RowOfY(Items[i].Y);
    // The row list becomes exactly RowCounts[r] long, ending with i; entries
    // left past the count by deletions are dropped.
    std::vector<int32_t>& row = RowLists[r];
    ++RowCounts[r];
    if (static_cast<int32_t>(row.size()) >= RowCounts[r]) {
      row.resize(RowCounts[r]);
      row.back() = i;
    } else {
      row.push_back(i);
    }
    Items[i].Row = r;
    Items[i].Slot = RowCounts[r] - 1;
    return i;
  }

  // Removes object number n (1-based); 0 or a number beyond Count does nothing.
  // The last object takes the freed number; the row's last entry takes the slot.
  void Delete(int32_t n) {
    if (n <= 0 || n > Count) return;
    const int32_t i = n - 1;
    const int32_t r = Items[i].Row;
    const int32_t s = Items[i].Slot;
    const int32_t k = RowLists[r][RowCounts[r] - 1];
    RowLists[r][s] = k;
    Items[k].Slot = s;
    --RowCounts[r];
    const int32_t m = Count - 1;
    if (i != m) {
      Items[i] = Items[m];
      RowLists[Items[i].Row][Items[i].Slot] = i;
    }
    --Count;
  }

  // Undoes Delete(n) exactly, given the record it removed: the record takes
  // number n again, the object that took that number goes back to the end, and
  // the record's row gets its old order back. Only valid on the lists exactly as
  // that Delete left them.
  void Restore(int32_t n, const Record& record) {
    const int32_t i = n - 1;
    ++Count;  // Delete keeps the room, so the list has it
    const int32_t m = Count - 1;
    if (i != m) {
      Items[m] = std::move(Items[i]);
      RowLists[Items[m].Row][Items[m].Slot] = m;
    }
    const int32_t r = record.Row;
    const int32_t s = record.Slot;
    std::vector<int32_t>& row = RowLists[r];
    if (static_cast<int32_t>(row.size()) <= RowCounts[r]) row.resize(RowCounts[r] + 1);
    if (s < RowCounts[r]) {
      // The row's last entry filled the record's slot; it returns to the end.
      const int32_t k = row[s];
      row[RowCounts[r]] = k;
      Items[k].Slot = RowCounts[r];
    }
    ++RowCounts[r];
    row[s] = i;
    Items[i] = record;
  }

  // Empties the system; storage is kept.
  void Reset() {
    Count = 0;
    Capacity = 0;
    for (auto& c : RowCounts) c = 0;
  }

  // Calls visit(index) for the objects of rows b, b+1, b+2 by slot; rows past
  // 9999 are skipped, and nothing happens when Count <= 0 or b < 0.
  template <class Visit>
  void ForEachVisible(int32_t b, Visit&& visit) const {
    ForEachInRows(ThreeRowsFrom(b), visit);
  }

  // Calls visit(index) for the objects of the rows, row by row, each by slot; the
  // part of the range outside 0..9999 is skipped.
  template <class Visit>
  void ForEachInRows(RowRange rows, Visit&& visit) const {
    if (Count <= 0 || !RowsAllocated()) return;
    const int32_t last = std::min(rows.Last, kRowCount - 1);
    for (int32_t r = std::max(rows.First, 0); r <= last; ++r) {
      const auto& list = RowLists[r];
      for (int32_t s = 0; s < RowCounts[r]; ++s) visit(list[s]);
    }
  }

  // Visits one row only (b must be in 0..9999).
  template <class Visit>
  void ForEachInRow(int32_t r, Visit&& visit) const {
    if (r < 0 || r >= kRowCount || !RowsAllocated()) return;
    const auto& list = RowLists[r];
    for (int32_t s = 0; s < RowCounts[r]; ++s) visit(list[s]);
  }
};
