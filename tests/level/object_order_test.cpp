// The drawing order: the four changes over a small level whose expected orders
// are worked out by hand, and exact undo over a level that deletes have
// shuffled.
#include "level/object_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "level/sprites.h"

namespace {

// A sprite told apart by its Z.
TXObject SpriteAt(float x, float y, float id, float side = 0.2f) {
  TXObject s;
  s.X = x, s.Y = y, s.Z = id, s.Width = s.Height = side;
  return s;
}

// The ids in list order, and whether every row refiled lists in number order.
std::vector<int> Ids(const T_XObject_System& system) {
  std::vector<int> ids;
  for (int32_t i = 0; i < system.Count; ++i) ids.push_back(int(system.Items[i].Z));
  return ids;
}

std::string RowInvariants(const T_XObject_System& system) {
  int32_t filed = 0;
  for (int32_t row = 0; row < kRowCount; ++row)
    for (int32_t s = 0; s < system.RowCounts[row]; ++s) {
      const int32_t i = system.RowLists[row][s];
      if (system.Items[i].Row != row || system.Items[i].Slot != s)
        return "object " + std::to_string(i) + " does not know its place";
      if (RowOfY(system.Items[i].Y) != row) return "object " + std::to_string(i) + " in row";
      ++filed;
    }
  return filed == system.Count ? "" : "objects filed: " + std::to_string(filed);
}

// Sprites 1, 2 and 4 overlap at (0, 0.5); sprite 3 lies apart at (2, 0.5), so it
// never counts as next or previous for the others.
TEST(ObjectOrder, TheFourChangesOverAFourSpriteLevel) {
  struct Case {
    const char* name;
    std::vector<int32_t> numbers;
    OrderChange change;
    std::vector<int> ids;  // the order afterwards
  };
  const Case cases[] = {
      {"1 to front", {1}, OrderChange::ToFront, {2, 3, 4, 1}},
      {"4 to back", {4}, OrderChange::ToBack, {4, 1, 2, 3}},
      {"1 and 3 to front keep their order", {1, 3}, OrderChange::ToFront, {2, 4, 1, 3}},
      {"1 forward past 2", {1}, OrderChange::Forward, {2, 1, 3, 4}},
      {"2 forward past 4, over 3 that lies apart", {2}, OrderChange::Forward, {1, 3, 4, 2}},
      {"4 forward: nothing above it", {4}, OrderChange::Forward, {1, 2, 3, 4}},
      {"4 backward past 2", {4}, OrderChange::Backward, {1, 4, 2, 3}},
      {"1 backward: nothing below it", {1}, OrderChange::Backward, {1, 2, 3, 4}},
      {"3 backward: it overlaps none", {3}, OrderChange::Backward, {1, 2, 3, 4}},
      {"1 and 2 forward past 4 together", {1, 2}, OrderChange::Forward, {3, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_XObject_System system;
    for (const TXObject& s : {SpriteAt(0, 0.5f, 1), SpriteAt(0.05f, 0.5f, 2), SpriteAt(2, 0.5f, 3),
                              SpriteAt(-0.05f, 0.5f, 4)})
      AddSprite(system, s);
    const std::vector<int32_t> order = ChangedOrder(system, c.numbers, c.change);
    ApplyOrder(system, order, c.numbers);
    EXPECT_EQ(Ids(system), c.ids);
    EXPECT_EQ(RowInvariants(system), "");
    // The view draws the row in the new list order.
    std::vector<int> drawn;
    system.ForEachVisible(0, [&](int32_t i) { drawn.push_back(int(system.Items[i].Z)); });
    EXPECT_EQ(drawn, c.ids);
  }
}

// After deletes have shuffled the rows' slots, each change undoes to the very
// lists it started from; rows without a moved object keep their own order.
TEST(ObjectOrder, EveryChangeUndoesExactly) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-0.8f, 0.8f), y(0.0f, 40.0f);
  T_XObject_System system;
  for (int id = 0; id < 300; ++id)
    AddSprite(system, SpriteAt(x(random), y(random), float(id), 0.5f));
  for (int k = 0; k < 60; ++k) system.Delete(int32_t(random() % system.Count) + 1);
  for (const OrderChange change :
       {OrderChange::ToFront, OrderChange::ToBack, OrderChange::Forward, OrderChange::Backward}) {
    const T_XObject_System before = system;
    std::vector<int32_t> numbers;
    for (int32_t n = 1; n <= system.Count; n += 17) numbers.push_back(n);
    const std::vector<int32_t> order = ChangedOrder(system, numbers, change);
    const MovedRows rows = ApplyOrder(system, order, numbers);
    EXPECT_NE(Ids(system), Ids(before));
    EXPECT_EQ(RowInvariants(system), "");
    // Rows without moved objects are drawn as before: the same objects in turn.
    std::vector<char> refiled(kRowCount, 0);
    for (const auto& [row, list] : rows.rows) refiled[row] = 1;
    int32_t kept = 0;
    for (int32_t row = 0; row < kRowCount; ++row) {
      if (refiled[row]) continue;
      for (int32_t s = 0; s < system.RowCounts[row]; ++s, ++kept)
        EXPECT_EQ(system.Items[system.RowLists[row][s]].Z, before.Items[before.RowLists[row][s]].Z);
    }
    EXPECT_GT(kept, 0);
    RevertOrder(system, order, rows);
    ASSERT_EQ(system.Count, before.Count);
    for (int32_t i = 0; i < system.Count; ++i) EXPECT_EQ(system.Items[i], before.Items[i]) << i;
    EXPECT_EQ(system.RowCounts, before.RowCounts);
    for (int32_t row = 0; row < kRowCount; ++row)
      for (int32_t s = 0; s < system.RowCounts[row]; ++s)
        EXPECT_EQ(system.RowLists[row][s], before.RowLists[row][s]);
  }
}

}  // namespace
