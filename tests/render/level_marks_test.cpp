// The far view's raster: what each object adds to its cell, and the colour an
// image shows from far away.
#include "render/level_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "level/generators.h"
#include "level/guns.h"
#include "render/view_geometry.h"
#include "support/level_records.h"

namespace {

// One image and the mean expected of it: rgba holds four bytes a texel with alpha last, mean runs
// from 0 to 1 a channel.
struct ColourCase {
  const char* name;
  std::vector<uint8_t> rgba;
  MarkColour mean;
};

// GoogleTest finds this by argument lookup and prints the name in place of the case's raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class AverageColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(AverageColourTest, WeighsEachTexelByItsAlpha) {
  const ColourCase& c = GetParam();
  // The texels are passed as a single row: 8 bytes make an image 2 wide and 1 high.
  const MarkColour got = AverageColourOf(c.rgba.data(), int(c.rgba.size() / 4), 1);
  EXPECT_NEAR(got.r, c.mean.r, 1e-6);
  EXPECT_NEAR(got.g, c.mean.g, 1e-6);
  EXPECT_NEAR(got.b, c.mean.b, 1e-6);
}

// The faint texel's alpha of 85 weighs 85 / 255 = 1/3, so green is (0 + 1/3) / (1 + 1/3) = 0.25.
// With no alpha at all the weights sum to zero, and the default colour stands in for a mean that
// cannot be divided out. Names may hold only letters, digits and underscores, as they become part
// of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Images, AverageColourTest,
    testing::Values(
        ColourCase{"OpaqueHalves", {255, 0, 0, 255, 0, 0, 255, 255}, {0.5f, 0, 0.5f}},
        ColourCase{"TransparentTexelsAddNothing", {255, 0, 0, 255, 0, 255, 0, 0}, {1, 0, 0}},
        ColourCase{"AFaintTexelCountsLess", {255, 0, 0, 255, 255, 255, 255, 85}, {1, 0.25f, 0.25f}},
        ColourCase{"NothingVisibleIsGrey", {255, 0, 0, 0}, MarkColour{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkColumns, SplitTheStripAndTakeWhatLiesBeyondItsEdges) {
  const float half = float(LevelHalfWidth());
  EXPECT_EQ(MarkColumnOf(-half), 0);
  EXPECT_EQ(MarkColumnOf(-100), 0);
  // X 0 is a border between two columns, so a hair to its left falls in the column before the
  // middle one.
  EXPECT_EQ(MarkColumnOf(-0.001f), kMarkColumns / 2 - 1);
  EXPECT_EQ(MarkColumnOf(0), kMarkColumns / 2);
  EXPECT_EQ(MarkColumnOf(half - 0.001f), kMarkColumns - 1);
  EXPECT_EQ(MarkColumnOf(100), kMarkColumns - 1);
  EXPECT_DOUBLE_EQ(MarkColumnLeft(0), -LevelHalfWidth());
  // One past the last column is a valid argument here: its left side is the strip's right edge.
  EXPECT_DOUBLE_EQ(MarkColumnLeft(kMarkColumns), LevelHalfWidth());
}

class LevelMarksTest : public testing::Test {
 protected:
  void SetUp() override { level.AllocateRows(); }
  // entry indexes colours below: 0 is red, 1 is blue.
  TXObject SpriteOf(float x, float y, int32_t entry) {
    TXObject s = SpriteAt(x, y);
    s.CatalogueIndex = entry;
    return s;
  }
  Level level;
  const std::vector<MarkColour> colours{{1, 0, 0}, {0, 0, 1}};
};

TEST_F(LevelMarksTest, EachObjectCountsInItsRowAndColumnWithItsImagesColour) {
  AddSprite(level.SpriteSystem, SpriteOf(0.1f, 5.5f, 0));
  AddSprite(level.SpriteSystem, SpriteOf(0.1f, 5.9f, 1));
  AddSprite(level.SpriteSystem, SpriteOf(0.1f, 7.2f, kNotInCatalogue));
  // Same row as the first two but near the left edge, so the middle cell must count 2 sprites, not
  // 3.
  AddSprite(level.SpriteSystem, SpriteOf(-0.7f, 5.5f, 0));
  AddGenerator(level.GeneratorSystem, TGenerator{.X = 0.1f, .Y = 5.1f});
  AddGun(level.GunSystem, TGun{.X = 0.1f, .Y = 20000, .Version = 1});
  LevelMarks marks;
  marks.Build(level, colours, 1);
  const int32_t middle = MarkColumnOf(0.1f);
  // Both ends of the row and column ranges are included, so 5, 5 asks for one row.
  const MarkCell five = marks.Sum(5, 5, middle, middle);
  EXPECT_EQ(five.Of(ObjectKind::Sprite), 2);
  EXPECT_EQ(five.Of(ObjectKind::Generator), 1);
  // Colours are summed, not averaged: one red and one blue sprite give r = 1 and b = 1, and the
  // generator in the cell adds to neither.
  EXPECT_FLOAT_EQ(five.r, 1);
  EXPECT_FLOAT_EQ(five.b, 1);
  const MarkCell seven = marks.Sum(7, 7, middle, middle);
  EXPECT_EQ(seven.Of(ObjectKind::Sprite), 1);
  EXPECT_FLOAT_EQ(seven.g, 0.5f) << "an image outside the catalogue is grey";
  EXPECT_EQ(marks.Sum(5, 5, 0, 0).Of(ObjectKind::Sprite), 1) << "the left edge's column";
  EXPECT_EQ(marks.Sum(kRowCount - 1, kRowCount - 1, 0, kMarkColumns - 1).Of(ObjectKind::Gun), 1)
      << "beyond the row table: its last row, as the row index files it";
  // Ranges reaching past the table are cut to it, and the total still finds all four sprites, the
  // generator and the gun.
  const MarkCell all = marks.Sum(-5, kRowCount + 5, -1, kMarkColumns + 1);
  EXPECT_EQ(all.Of(ObjectKind::Sprite), 4);
  EXPECT_EQ(all.Of(ObjectKind::Generator) + all.Of(ObjectKind::Gun), 2);
  EXPECT_TRUE(marks.Sum(6, 6, 0, kMarkColumns - 1).Empty());
}

TEST_F(LevelMarksTest, ObjectsWithNoPlaceAreLeftOut) {
  // Unlike the far but finite Y of 20000, which goes to the last row, these have no nearest cell,
  // and converting them to an integer is undefined.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  AddSprite(level.SpriteSystem, SpriteOf(nan, 5, 0));
  AddSprite(level.SpriteSystem, SpriteOf(0, inf, 0));
  AddGenerator(level.GeneratorSystem, TGenerator{.X = 0, .Y = nan});
  LevelMarks marks;
  marks.Build(level, colours, 1);
  EXPECT_TRUE(marks.Sum(0, kRowCount - 1, 0, kMarkColumns - 1).Empty());
}

TEST_F(LevelMarksTest, IsBuiltAgainWhenTheRevisionOrTheCountsChange) {
  LevelMarks marks;
  // Revision 0 with an empty level must not pass for a finished build.
  EXPECT_FALSE(marks.BuiltFor(0, level)) << "never built";
  marks.Build(level, colours, 3);
  EXPECT_TRUE(marks.BuiltFor(3, level));
  EXPECT_FALSE(marks.BuiltFor(4, level));
  AddSprite(level.SpriteSystem, SpriteOf(0, 1, 0));
  EXPECT_FALSE(marks.BuiltFor(3, level)) << "an object added without a new revision";
  Level other;
  other.AllocateRows();
  // Built again so that the marks include the added sprite; other has none, so only the counts
  // tell the two levels apart at revision 3.
  marks.Build(level, colours, 3);
  EXPECT_FALSE(marks.BuiltFor(3, other));
}

}  // namespace
