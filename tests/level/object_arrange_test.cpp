// The drawn boxes objects line up by, and objects that have no finite place.
#include "level/object_arrange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/level_records.h"

namespace {

TEST(ObjectArrangeTest, TheBoxOfATurnedQuad) {
  struct Case {
    float angle, width, height;
    double halfX, halfY;
  };
  const Case cases[] = {
      {0, 0.5f, 0.25f, 0.25, 0.125},
      {90, 0.5f, 0.25f, 0.125, 0.25},
      {180, 0.5f, 0.25f, 0.25, 0.125},
      {-90, 0.5f, 0.25f, 0.125, 0.25},
      {45, 1, 1, std::sqrt(0.5), std::sqrt(0.5)},
      {30, 2, 0, std::cos(M_PI / 6), 0.5},
      // A size stored negative is drawn mirrored, as wide.
      {0, -0.5f, 0.25f, 0.25, 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees, " << c.width << " x " << c.height);
    const DrawnBox box = BoxOfQuad(1, 2, c.angle, c.width, c.height);
    EXPECT_NEAR(box.left, 1 - c.halfX, 1e-12);
    EXPECT_NEAR(box.right, 1 + c.halfX, 1e-12);
    EXPECT_NEAR(box.bottom, 2 - c.halfY, 1e-12);
    EXPECT_NEAR(box.top, 2 + c.halfY, 1e-12);
  }
}

// A map can hold an object with no finite place: it neither moves nor pulls
// the others' line out to infinity.
TEST(ObjectArrangeTest, ObjectsWithoutAFinitePlaceAreLeftOut) {
  Level level;
  level.AllocateRows();
  AddSprite(level.SpriteSystem, SizedSpriteAt(0.5f, 1, 0.25f, 0.25f));
  AddSprite(level.SpriteSystem,
            SizedSpriteAt(-std::numeric_limits<float>::infinity(), 1, 0.25f, 0.25f));
  AddSprite(level.SpriteSystem, SizedSpriteAt(0, 2, 0.5f, 0.25f));
  const std::vector<ObjectMove> moves =
      AlignMoves(level, ObjectKind::Sprite, {1, 2, 3}, AlignEdge::Left);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].number, 1);
  EXPECT_EQ(moves[0].to.x, -0.125f);
  EXPECT_TRUE(DistributeMoves(level, ObjectKind::Sprite, {1, 2, 3}, PlaneAxis::X).empty());
}

}  // namespace
