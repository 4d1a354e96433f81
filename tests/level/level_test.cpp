// The level as a value: copies are independent and compare by their objects, and
// its per-frame step moves only what the sprites' motion rule moves.
#include "level/level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

Level SmallLevel() {
  Level level;
  TXObject sprite;
  sprite.Y = 0.5f;
  sprite.Angle = 350;
  sprite.Spin = 90;
  AddSprite(level.SpriteSystem, sprite);
  sprite.Y = 3.5f;  // row 3
  AddSprite(level.SpriteSystem, sprite);
  AddGenerator(level.GeneratorSystem, TGenerator{.Y = 1.0f, .Frequency = 3});
  AddGun(level.GunSystem, TGun{.Y = 2.0f, .Version = 4});
  return level;
}

TEST(Level, CopiesCompareEqualUntilOneChanges) {
  const Level original = SmallLevel();
  Level copy = original;
  EXPECT_TRUE(copy == original);
  copy.GunSystem.Items[0].Version = 5;
  EXPECT_FALSE(copy == original);
  EXPECT_EQ(original.GunSystem.Items[0].Version, 4);
  copy = original;
  DeleteGenerator(copy.GeneratorSystem, 1);
  EXPECT_FALSE(copy == original);
}

// Names are handles to stored copies: a copy must not depend on its original.
TEST(Level, ACopyKeepsItsNamesAfterTheOriginalIsGone) {
  const std::string name("\xCF\xEB\xE0\0.png", 8);
  const auto named = [&] {
    Level level = SmallLevel();
    level.SpriteSystem.Items[0].FileName = name;
    return level;
  };
  auto original = std::make_unique<Level>(named());
  const Level copy = *original;
  EXPECT_TRUE(copy == *original);
  original.reset();
  EXPECT_EQ(copy.SpriteSystem.Items[0].FileName.str(), name);
  EXPECT_TRUE(copy == named());
  EXPECT_FALSE(copy == SmallLevel());
}

// Deleted records left past the count are no part of the level.
TEST(Level, OnlyLiveObjectsCount) {
  Level a = SmallLevel();
  Level b = SmallLevel();
  AddGun(a.GunSystem, TGun{.Y = 9.0f});
  DeleteGun(a.GunSystem, 2);
  EXPECT_TRUE(a == b);
}

TEST(Level, ClearEmptiesTheSystemsAndKeepsTheCatalogue) {
  Level level = SmallLevel();
  AddCatalogueEntry(level.SpriteSystem, "a.png", TPoint2f{4, 4});
  level.Clear();
  EXPECT_TRUE(level == Level{});
  EXPECT_EQ(level.SpriteSystem.CatalogueCount, 1);
}

// The step spins the shown sprites of rows b..b+2 and leaves the rest alone; the
// level, as authored, stays equal to what it was.
TEST(Level, StepMovesTheSpritesAtTheBaseRows) {
  Level level = SmallLevel();
  level.Step(0, 1.0f);
  EXPECT_FLOAT_EQ(ShownPose(level.SpriteSystem.Items[0]).Angle, 80);
  EXPECT_FLOAT_EQ(ShownPose(level.SpriteSystem.Items[1]).Angle, 350);
  EXPECT_FLOAT_EQ(level.SpriteSystem.Items[0].Angle, 350);
  EXPECT_TRUE(level == SmallLevel());
}

// A copy of a stepped sprite added to the level (a carried one put down) shows
// where it was put, not where its original had been carried by the motion.
TEST(Level, AddedCopyOfAShownSpriteStartsAtItsAuthoredPose) {
  Level level = SmallLevel();
  level.Step(0, 1.0f);
  TXObject copy = level.SpriteSystem.Items[0];
  copy.X = 2;
  AddSprite(level.SpriteSystem, copy);
  const SpritePose shown = ShownPose(level.SpriteSystem.Items[2]);
  EXPECT_FLOAT_EQ(shown.X, 2);
  EXPECT_FLOAT_EQ(shown.Angle, 350);
}

TEST(Level, FindObjectNamesOnlyLiveNumbers) {
  Level level = SmallLevel();
  EXPECT_EQ(FindObject(level.GunSystem, 1), &level.GunSystem.Items[0]);
  EXPECT_EQ(FindObject(level.GunSystem, 0), nullptr);
  EXPECT_EQ(FindObject(level.GunSystem, 2), nullptr);
}

}  // namespace
