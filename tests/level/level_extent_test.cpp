// The level's extent and the per-row counts an overview draws from: they must
// follow every way objects come and go (add, delete, a carry's move, a load).
#include "level/level_extent.h"

#include <gtest/gtest.h>

#include <limits>

#include "mapfile/map_file.h"
#include "support/level_records.h"
#include "support/temp_folder.h"

namespace {

class LevelExtentTest : public testing::Test {
 protected:
  void SetUp() override {
    level.AllocateRows();
    AddSprite(level.SpriteSystem, SpriteAt(0, 3.5f, "a.png"));
    AddSprite(level.SpriteSystem, SpriteAt(0, 3.9f, "a.png"));
    AddSprite(level.SpriteSystem, SpriteAt(0, 250.0f, "a.png"));
    AddGenerator(level.GeneratorSystem, GeneratorAt(0, 3.1f));
    AddGun(level.GunSystem, GunAt(0, 7000.25f));
  }
  Level level;
};

TEST_F(LevelExtentTest, CountsFollowAddDeleteMoveAndLoad) {
  EXPECT_EQ(CountInRows(level, 3, 3), (RowBandCounts{2, 1, 0}));
  EXPECT_EQ(CountInRows(level, 0, kRowCount - 1), (RowBandCounts{3, 1, 1}));
  EXPECT_EQ(CountInRows(level, 7000, 7000), (RowBandCounts{0, 0, 1}));

  DeleteSprite(level.SpriteSystem, 1);  // the one at 3.5
  EXPECT_EQ(CountInRows(level, 3, 3), (RowBandCounts{1, 1, 0}));

  // A carry: the object leaves its row when picked up, lands in another.
  TGun carried = level.GunSystem.Items[0];
  DeleteGun(level.GunSystem, 1);
  EXPECT_EQ(CountInRows(level, 0, kRowCount - 1), (RowBandCounts{2, 1, 0}));
  carried.Y = 40.5f;
  AddGun(level.GunSystem, carried);
  EXPECT_EQ(CountInRows(level, 7000, 7000), (RowBandCounts{}));
  EXPECT_EQ(CountInRows(level, 40, 40), (RowBandCounts{0, 0, 1}));

  TempFolder folder;
  ASSERT_TRUE(SaveMap(folder / "l.map", level).ok());
  Level loaded;
  loaded.AllocateRows();
  AddSprite(loaded.SpriteSystem, SpriteAt(0, 9000, "a.png"));  // replaced by the load
  ASSERT_TRUE(LoadMap(folder / "l.map", loaded).ok());
  for (const auto& [first, last] : {std::pair{0, kRowCount - 1}, {3, 3}, {40, 40}, {9000, 9000}})
    EXPECT_EQ(CountInRows(loaded, first, last), CountInRows(level, first, last)) << first;
}

TEST_F(LevelExtentTest, RowsOutsideTheTableHoldNothing) {
  AddSprite(level.SpriteSystem, SpriteAt(0, 25000, "a.png"));  // filed under the last row
  EXPECT_EQ(CountInRows(level, kRowCount - 1, kRowCount + 500)[RecordIndex<TXObject>()], 1);
  EXPECT_EQ(CountInRows(level, kRowCount, kRowCount + 500), (RowBandCounts{}));
  EXPECT_EQ(CountInRows(level, -50, -1), (RowBandCounts{}));
}

struct FarthestCase {
  const char* name;
  std::vector<float> spriteYs, gunYs;
  std::optional<float> farthest;
  float length;    // where the camera may go: at least the row table
  float occupied;  // from 0 to one row past the farthest object's row, at least 10 rows
};

class FarthestTest : public testing::TestWithParam<FarthestCase> {};

TEST_P(FarthestTest, FarthestObjectAndLengths) {
  Level level;
  level.AllocateRows();
  for (float y : GetParam().spriteYs) AddSprite(level.SpriteSystem, SpriteAt(0, y, "a.png"));
  for (float y : GetParam().gunYs) AddGun(level.GunSystem, GunAt(0, y));
  EXPECT_EQ(FarthestObjectY(level), GetParam().farthest);
  EXPECT_EQ(LevelLength(level), GetParam().length);
  EXPECT_EQ(OccupiedLength(level), GetParam().occupied);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Levels, FarthestTest,
    testing::Values(
        FarthestCase{"Empty", {}, {}, std::nullopt, 10000, kShortestOccupiedRows},
        FarthestCase{
            "ShorterThanTheShortest", {3.5f}, {7.25f}, 7.25f, 10000, kShortestOccupiedRows},
        FarthestCase{"GunFarthest", {3.5f, 12}, {12.75f}, 12.75f, 10000, 14},
        FarthestCase{"SameRowLaterAdded", {12.75f, 12.5f}, {}, 12.75f, 10000, 14},
        FarthestCase{"FortyUnits", {0.5f, 20, 39.75f}, {39.5f}, 39.75f, 10000, 41},
        FarthestCase{"FarthestOnARowEdge", {40}, {}, 40, 10000, 42},
        FarthestCase{"LastRowOfTheTable", {9999.5f}, {}, 9999.5f, 10000, kRowCount + 1},
        // Filed under the table's last row: the occupied rows end with the table.
        FarthestCase{"PastTheTable", {20000, 15000}, {9999.5f}, 20000, 20000, kRowCount + 1},
        FarthestCase{"AllBehindTheStart", {-5, -2}, {}, -2, 10000, kShortestOccupiedRows},
        // Infinite Ys share the last row and NaN the first with finite ones; none
        // of them is a place along the level.
        FarthestCase{
            "NonFiniteAmongFinite", {kNaN, kInf, -kInf, 30.5f, kInf}, {kInf}, 30.5f, 10000, 32},
        FarthestCase{"InfiniteInTheLastRowWithAFiniteOne",
                     {kInf, 9999.25f},
                     {},
                     9999.25f,
                     10000,
                     kRowCount + 1},
        FarthestCase{"OnlyNonFinite",
                     {kNaN, kInf, -kInf},
                     {-kNaN},
                     std::nullopt,
                     10000,
                     kShortestOccupiedRows}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
