// The row index shared by the three object systems: one dense object list, and
// every object filed under the level row of its Y, so a frame visits only the
// three rows at the camera whatever the length of the level. Each row lists its
// objects in list order (by number), as a load files them: so what is saved is
// what a load computes again, and a level opened and saved is the same bytes.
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
  // The last object takes the freed number. Every row stays in list order, as
  // a reload of the saved level files it, so saving what was loaded gives the
  // same Row and Slot values back.
  void Delete(int32_t n) {
    if (n <= 0 || n > Count) return;
    const int32_t i = n - 1;
    CloseUp(Items[i].Row, Items[i].Slot);
    const int32_t m = Count - 1;
    if (i != m) {
      Items[i] = std::move(Items[m]);
      RowLists[Items[i].Row][Items[i].Slot] = i;
      SiftDown(Items[i].Row, Items[i].Slot);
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
      SiftUp(Items[m].Row, Items[m].Slot);
    }
    const int32_t r = record.Row;
    std::vector<int32_t>& row = RowLists[r];
    if (static_cast<int32_t>(row.size()) <= RowCounts[r]) row.resize(RowCounts[r] + 1);
    for (int32_t t = RowCounts[r]; t > record.Slot; --t) Refile(r, t, row[t - 1]);
    ++RowCounts[r];
    row[record.Slot] = i;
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

 private:
  void Refile(int32_t r, int32_t s, int32_t i) {
    RowLists[r][s] = i;
    Items[i].Slot = s;
  }
  // Takes slot s out of row r; the entries after it move up one.
  void CloseUp(int32_t r, int32_t s) {
    const int32_t last = RowCounts[r] - 1;
    for (int32_t t = s; t < last; ++t) Refile(r, t, RowLists[r][t + 1]);
    --RowCounts[r];
  }
  // The entry at slot s of row r, renumbered lower, moves back to its place.
  void SiftDown(int32_t r, int32_t s) {
    std::vector<int32_t>& row = RowLists[r];
    const int32_t i = row[s];
    for (; s > 0 && row[s - 1] > i; --s) Refile(r, s, row[s - 1]);
    Refile(r, s, i);
  }
  // The entry at slot s of row r, renumbered higher, moves on to its place.
  void SiftUp(int32_t r, int32_t s) {
    std::vector<int32_t>& row = RowLists[r];
    const int32_t i = row[s];
    for (; s + 1 < RowCounts[r] && row[s + 1] < i; ++s) Refile(r, s, row[s + 1]);
    Refile(r, s, i);
  }
};
