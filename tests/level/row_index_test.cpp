#include "level/row_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "level/object_moves.h"

namespace {

// The smallest record the index accepts; Id tells objects apart.
struct Record {
  float Y = 0;
  int32_t Row = -1;
  int32_t Slot = -1;
  int Id = 0;
  float X = 0, Z = 0;  // only moves read them
};
using List = RowIndexedList<Record>;

Record At(float y, int id = 0) { return Record{y, -1, -1, id}; }

// Returns "" when the index is consistent, else what is wrong.
std::string CheckInvariants(const List& list) {
  if (list.Count < 0 || list.Count > list.Capacity) return "Count outside 0..Capacity";
  if (list.Count > 0 && static_cast<int32_t>(list.Items.size()) != list.Capacity) {
    return "object list length differs from Capacity";
  }
  std::vector<int> listed(list.Count, 0);
  for (int32_t r = 0; r < kRowCount; ++r) {
    if (list.RowCounts[r] < 0 ||
        list.RowCounts[r] > static_cast<int32_t>(list.RowLists[r].size())) {
      return "row " + std::to_string(r) + " count outside its list";
    }
    for (int32_t s = 0; s < list.RowCounts[r]; ++s) {
      const int32_t i = list.RowLists[r][s];
      if (i < 0 || i >= list.Count)
        return "row " + std::to_string(r) + " lists index " + std::to_string(i);
      if (list.Items[i].Row != r || list.Items[i].Slot != s) {
        return "object " + std::to_string(i) + " does not point back to its row entry";
      }
      // What a reload files, so a save of a loaded level keeps its bytes.
      if (s > 0 && list.RowLists[r][s - 1] >= i)
        return "row " + std::to_string(r) + " is out of list order at slot " + std::to_string(s);
      ++listed[i];
    }
  }
  for (int32_t i = 0; i < list.Count; ++i) {
    if (listed[i] != 1)
      return "object " + std::to_string(i) + " listed " + std::to_string(listed[i]) + " times";
  }
  return "";
}

std::vector<int32_t> Visited(const List& list, int32_t b) {
  std::vector<int32_t> out;
  list.ForEachVisible(b, [&](int32_t i) { out.push_back(i); });
  return out;
}

struct RowCase {
  const char* name;
  float y;
  int32_t row;
};

class RowOfYTest : public testing::TestWithParam<RowCase> {};

TEST_P(RowOfYTest, FilesUnderTheRowAndKeepsY) {
  List list;
  list.Add(At(GetParam().y));
  EXPECT_EQ(list.Items[0].Row, GetParam().row);
  // The Y itself is never changed, so nothing read from a file is lost.
  const float y = list.Items[0].Y;
  EXPECT_TRUE(y == GetParam().y || (std::isnan(y) && std::isnan(GetParam().y)));
  EXPECT_EQ(CheckInvariants(list), "");
}

constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rows, RowOfYTest,
    testing::Values(RowCase{"JustBelowOne", 0.99f, 0}, RowCase{"SmallNegative", -0.5f, 0},
                    RowCase{"AlmostMinusOne", -0.99f, 0}, RowCase{"One", 1.0f, 1},
                    RowCase{"LastRow", 9999.5f, 9999},
                    // Outside the level: the nearest existing row.
                    RowCase{"MinusOne", -1.0f, 0}, RowCase{"MinusFive", -5.0f, 0},
                    RowCase{"TenThousand", 10000.0f, 9999}, RowCase{"Huge", 1e9f, 9999},
                    RowCase{"Infinity", kInf, 9999}, RowCase{"MinusInfinity", -kInf, 0},
                    RowCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowIndex, GrowsByHundredRecords) {
  List list;
  for (int i = 0; i < 101; ++i) list.Add(At(static_cast<float>(i)));
  EXPECT_EQ(list.Count, 101);
  EXPECT_EQ(list.Capacity, 200);
  EXPECT_EQ(CheckInvariants(list), "");
}

TEST(RowIndex, DeleteMovesTheLastObjectIntoTheGap) {
  List list;
  for (int i = 0; i < 5; ++i) list.Add(At(10.5f + 2 * i, i + 1));  // five different rows
  list.Delete(3);
  ASSERT_EQ(list.Count, 4);
  const Record& moved = list.Items[2];
  EXPECT_EQ(moved.Id, 5);  // former number 5 is number 3 now
  EXPECT_EQ(moved.Row, 18);
  EXPECT_EQ(moved.Slot, 0);
  EXPECT_EQ(list.RowLists[18][0], 2);  // was 4
  EXPECT_EQ(list.RowCounts[14], 0);
  EXPECT_EQ(list.Capacity, 100);  // never shrinks
  EXPECT_EQ(CheckInvariants(list), "");
}

TEST(RowIndex, DeleteLastObjectWhoseRowMateWasFiledAfterIt) {
  List list;
  list.Add(At(7.5f, 1));  // other row
  list.Add(At(2.5f, 2));  // row 2, slot 0
  list.Add(At(2.7f, 3));  // row 2, slot 1
  list.Delete(1);         // id 3 moves to number 1: now id 2 is last with a later row-mate
  ASSERT_EQ(list.Items[1].Id, 2);
  list.Delete(2);
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Items[0].Id, 3);
  EXPECT_EQ(list.Items[0].Slot, 0);
  EXPECT_EQ(CheckInvariants(list), "");
}

// A row of eight where the last object of the list is the row's last entry:
// deleting an early one must not hand its slot to that entry (which a reload
// would file last again, so a save after the reload would change the bytes).
TEST(RowIndex, DeleteKeepsTheRowInListOrder) {
  List list;
  for (int id = 1; id <= 8; ++id) list.Add(At(4.5f, id));
  list.Add(At(9.5f, 9));
  list.Add(At(4.5f, 10));  // number 10, last of the list and of row 4
  list.Delete(2);          // id 10 takes number 2
  ASSERT_EQ(list.Items[1].Id, 10);
  std::vector<int> ids;
  list.ForEachInRow(4, [&](int32_t i) { ids.push_back(list.Items[i].Id); });
  EXPECT_EQ(ids, (std::vector<int>{1, 10, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(CheckInvariants(list), "");
}

TEST(RowIndex, DeleteOfNumberZeroOrBeyondCountChangesNothing) {
  List list;
  list.Add(At(1.5f, 1));
  for (int32_t n : {0, -1, 2}) {
    list.Delete(n);
    EXPECT_EQ(list.Count, 1) << n;
  }
  EXPECT_EQ(CheckInvariants(list), "");
}

TEST(RowIndex, ResetThenAddStartsAfresh) {
  List list;
  for (int i = 0; i < 250; ++i) list.Add(At(3.5f));
  list.Reset();
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.RowCounts[3], 0);
  list.Add(At(3.5f, 7));
  EXPECT_EQ(list.Count, 1);
  EXPECT_EQ(list.Capacity, 100);
  EXPECT_EQ(list.Items[0].Slot, 0);
  EXPECT_EQ(CheckInvariants(list), "");
}

TEST(RowIndex, RandomAddsAndDeletesKeepTheInvariants) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_int_distribution<int> row(0, 6);  // few rows: many shared rows
    List list;
    std::vector<int> expected;  // ids in list order, kept by the documented moves
    int nextId = 1;
    for (int step = 0; step < 3000; ++step) {
      if (action(random) < 6 || list.Count == 0) {
        const int r = row(random);
        const float y = r == 6 ? 1e6f : static_cast<float>(r) + 0.25f;  // 6: beyond the level
        list.Add(At(y, nextId));
        expected.push_back(nextId++);
      } else {
        const int32_t n = std::uniform_int_distribution<int32_t>(1, list.Count)(random);
        list.Delete(n);
        expected[n - 1] = expected.back();
        expected.pop_back();
      }
      ASSERT_EQ(CheckInvariants(list), "") << "seed " << seed << " step " << step;
    }
    ASSERT_EQ(list.Count, static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < list.Count; ++i) ASSERT_EQ(list.Items[i].Id, expected[i]);
  }
}

// The live part of the index: objects in number order and each row's entries.
struct LiveIndex {
  std::vector<std::tuple<int, int32_t, int32_t>> objects;  // Id, Row, Slot
  std::vector<std::vector<int32_t>> rows;
  bool operator==(const LiveIndex&) const = default;
};

LiveIndex LiveOf(const List& list) {
  LiveIndex live;
  for (int32_t i = 0; i < list.Count; ++i)
    live.objects.emplace_back(list.Items[i].Id, list.Items[i].Row, list.Items[i].Slot);
  for (int32_t r = 0; r < kRowCount; ++r)
    live.rows.emplace_back(list.RowLists[r].begin(), list.RowLists[r].begin() + list.RowCounts[r]);
  return live;
}

// Restore is what an undone delete relies on: after Delete(n) and Restore(n, the
// deleted record) every number, row and slot is as before, whichever object was
// deleted: the last one, the last of its row, one whose row-mate is the last
// object, or one in a row that holds stale entries from earlier deletions.
TEST(RowIndex, RestoreUndoesEveryDeleteExactly) {
  for (unsigned seed : {11u, 12u, 13u}) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> row(0, 3);
    List list;
    int nextId = 1;
    for (int step = 0; step < 60; ++step) {
      list.Add(At(static_cast<float>(row(random)) + 0.5f, nextId++));
      if (step % 4 == 3) list.Delete(std::uniform_int_distribution<int32_t>(1, list.Count)(random));
    }
    const LiveIndex before = LiveOf(list);
    for (int32_t n = 1; n <= list.Count; ++n) {
      List copy = list;
      const Record deleted = copy.Items[n - 1];
      copy.Delete(n);
      copy.Restore(n, deleted);
      ASSERT_EQ(CheckInvariants(copy), "") << "seed " << seed << " number " << n;
      ASSERT_TRUE(LiveOf(copy) == before) << "seed " << seed << " number " << n;
    }
  }
}

// Moves of several objects sharing rows give the lists back exactly when undone;
// the same moves from the same lists file the same way, in whatever order they
// are listed.
TEST(RowIndex, MovesOfSeveralObjectsUndoExactly) {
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    List list;
    std::uniform_int_distribution<int> rowOf(0, 4);
    for (int id = 1; id <= 30; ++id) list.Add(At(float(rowOf(random)) + 0.5f, id));
    // A few deletes renumber objects, as editing does.
    for (int n : {3, 17}) list.Delete(n);
    const List before = list;
    std::vector<ObjectMove> moves;
    std::uniform_int_distribution<int> numberOf(1, list.Count);
    std::uniform_real_distribution<float> yOf(0.0f, 5.0f);
    for (int k = 0; k < 8; ++k) {
      const int32_t n = numberOf(random);
      if (std::any_of(moves.begin(), moves.end(), [n](const auto& m) { return m.number == n; }))
        continue;
      const Record& item = list.Items[n - 1];
      moves.push_back({n, {item.X, item.Y, item.Z}, {0.5f, yOf(random), 0}});
    }
    List again = list;
    std::vector<ObjectMove> reversed(moves.rbegin(), moves.rend());
    const MovedRows rows = ApplyMoves(list, moves);
    ApplyMoves(again, reversed);
    ASSERT_EQ(CheckInvariants(list), "");
    ASSERT_TRUE(LiveOf(list) == LiveOf(again));
    RevertMoves(list, moves, rows);
    ASSERT_EQ(CheckInvariants(list), "");
    ASSERT_TRUE(LiveOf(list) == LiveOf(before));
    for (int32_t i = 0; i < list.Count; ++i) ASSERT_EQ(list.Items[i].Y, before.Items[i].Y);
  }
}

// Within its row an object keeps its slot; into another row it goes before the
// first object numbered higher, and its old row closes up in order.
TEST(RowIndex, AMoveKeepsItsSlotInItsRowAndFilesByNumberInAnother) {
  List list;
  for (int id = 1; id <= 4; ++id) list.Add(At(1.5f, id));  // row 1: 0 1 2 3
  list.Add(At(2.5f, 5));                                   // row 2: 4
  ApplyMoves(list, {{2, {0, 1.5f, 0}, {0, 1.9f, 0}}});
  EXPECT_EQ(list.Items[1].Slot, 1);
  ApplyMoves(list, {{2, {0, 1.9f, 0}, {0, 2.1f, 0}}});
  ASSERT_EQ(list.RowCounts[2], 2);
  EXPECT_EQ(list.RowLists[2][0], 1);
  EXPECT_EQ(list.RowLists[2][1], 4);
  EXPECT_EQ(list.RowCounts[1], 3);
  EXPECT_EQ(list.Items[2].Slot, 1);
}

TEST(RowIndex, VisitsThreeRowsInOrderBySlot) {
  List list;
  list.Add(At(6.5f));  // 0: row 6, after the three rows
  list.Add(At(5.1f));  // 1: row 5
  list.Add(At(3.9f));  // 2: row 3
  list.Add(At(4.0f));  // 3: row 4
  list.Add(At(3.2f));  // 4: row 3, slot 1
  list.Add(At(2.5f));  // 5: row 2, before them
  EXPECT_EQ(Visited(list, 3), (std::vector<int32_t>{2, 4, 3, 1}));
}

TEST(RowIndex, VisitsNothingForNegativeBaseOrEmptyList) {
  List list;
  list.AllocateRows();
  EXPECT_TRUE(Visited(list, 0).empty());
  list.Add(At(0.5f));
  EXPECT_TRUE(Visited(list, -1).empty());
  EXPECT_EQ(Visited(list, 0).size(), 1u);
}

TEST(RowIndex, BaseRowsAtTheEndVisitOnlyExistingRows) {
  List list;
  list.Add(At(9997.5f));
  list.Add(At(9998.5f));
  list.Add(At(9999.5f));
  list.Add(At(5e5f));  // filed under 9999
  EXPECT_EQ(Visited(list, 9997).size(), 4u);
  EXPECT_EQ(Visited(list, 9998), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Visited(list, 9999), (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(Visited(list, 10000).empty());
  EXPECT_TRUE(Visited(list, std::numeric_limits<int32_t>::max()).empty());
}

}  // namespace
