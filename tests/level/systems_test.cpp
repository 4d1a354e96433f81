// The three systems on top of the row index: what each adds to plain filing.
#include <gtest/gtest.h>

#include "level/generators.h"
#include "level/guns.h"
#include "level/sprites.h"

namespace {

constexpr float kTolerance = 1e-4f;

TEST(Guns, VersionOneGetsTheStandardLook) {
  TGun_System guns;
  TGun gun;
  gun.Y = 5.25f;
  gun.Version = 1;
  gun.Angle = 30;  // Width, Height stay 0
  AddGun(guns, gun);
  const TGun& stored = guns.Items[0];
  EXPECT_EQ(stored.Width, 0.05125f);
  EXPECT_EQ(stored.Height, 0.1375f);
  EXPECT_EQ(stored.Angle, 0.0f);
  EXPECT_EQ(stored.Row, 5);
}

TEST(Guns, OtherVersionsKeepTheirLook) {
  TGun_System guns;
  for (int32_t version : {0, 2, -1}) {
    TGun gun;
    gun.Version = version;
    gun.Width = 0.5f;
    gun.Height = 0.25f;
    gun.Angle = 30;
    AddGun(guns, gun);
    const TGun& stored = guns.Items[guns.Count - 1];
    EXPECT_EQ(stored.Width, 0.5f) << version;
    EXPECT_EQ(stored.Height, 0.25f) << version;
    EXPECT_EQ(stored.Angle, 30.0f) << version;
  }
}

TEST(Generators, AddCopiesTheWholeRecordAndDeleteRemovesIt) {
  T_Generator_System generators;
  TGenerator g;
  g.Y = 3.5f;
  g.RandomX = true;
  g.Kind = 1;
  g.Variant = 4;
  g.Frequency = -3;
  g.Quantity = 12;
  AddGenerator(generators, g);
  AddGenerator(generators, TGenerator{});
  const TGenerator& stored = generators.Items[0];
  EXPECT_TRUE(stored.RandomX);
  EXPECT_EQ(stored.Kind, 1);
  EXPECT_EQ(stored.Variant, 4);
  EXPECT_EQ(stored.Frequency, -3);
  EXPECT_EQ(stored.Quantity, 12);
  EXPECT_EQ(stored.Row, 3);
  DeleteGenerator(generators, 1);
  EXPECT_EQ(generators.Count, 1);
  EXPECT_FALSE(generators.Items[0].RandomX);
}

TEST(Catalogue, LastExactNameWinsAndMissingNameGivesNone) {
  T_XObject_System sprites;
  AddCatalogueEntry(sprites, "planet.png", Point2f(64, 32));
  AddCatalogueEntry(sprites, "Planet.png", Point2f(64, 32));
  AddCatalogueEntry(sprites, "planet.png", Point2f(64, 32));
  EXPECT_EQ(sprites.CatalogueCount, 3);
  EXPECT_EQ(FindCatalogueEntry(sprites, "planet.png"), 2);
  EXPECT_EQ(FindCatalogueEntry(sprites, "Planet.png"), 1);  // case matters
  EXPECT_EQ(FindCatalogueEntry(sprites, "planet"), kNotInCatalogue);
  EXPECT_EQ(FindCatalogueEntry(sprites, ""), kNotInCatalogue);
}

TEST(Sprites, AddCopiesTheFileNameByValue) {
  T_XObject_System sprites;
  TXObject s;
  s.FileName = "a.jpg";
  AddSprite(sprites, s);
  s.FileName = "b.jpg";
  EXPECT_EQ(sprites.Items[0].FileName, "a.jpg");
  DeleteSprite(sprites, 0);
  EXPECT_EQ(sprites.Count, 1);
}

// One sprite at y, driven by frames of frameDelta seconds from base row b.
struct UpdateCase {
  const char* name;
  float y, angle, spin, speed, targetX;
  int32_t baseRow;
  int frames;
  float frameDelta;
  float expectX, expectAngle;
  bool expectMoving;  // what the last update reports: the frame after it would differ
};

class UpdateSpritesTest : public testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateSpritesTest, DriftsInTheBaseRowAndSpinsInAllThree) {
  const UpdateCase& c = GetParam();
  T_XObject_System sprites;
  TXObject s;
  s.Y = c.y;
  s.Angle = c.angle;
  s.Spin = c.spin;
  s.Speed = c.speed;
  s.TargetX = c.targetX;
  s.TargetY = c.y;
  AddSprite(sprites, s);
  bool moving = false;
  for (int f = 0; f < c.frames; ++f) moving = UpdateSprites(sprites, c.baseRow, c.frameDelta);
  EXPECT_EQ(moving, c.expectMoving);
  const SpritePose shown = ShownPose(sprites.Items[0]);
  EXPECT_NEAR(shown.X, c.expectX, kTolerance);
  EXPECT_NEAR(shown.Angle, c.expectAngle, kTolerance);
  EXPECT_FLOAT_EQ(shown.Y, c.y);                               // target straight along X
  EXPECT_EQ(sprites.Items[0].Row, static_cast<int32_t>(c.y));  // never refiled
  // The motion is shown only: the authored record is what was added.
  EXPECT_EQ(sprites.Items[0].X, s.X);
  EXPECT_EQ(sprites.Items[0].Angle, s.Angle);
}

INSTANTIATE_TEST_SUITE_P(
    Motion, UpdateSpritesTest,
    testing::Values(
        // Angle 350 + 90 per second for one second wraps once to 80.
        UpdateCase{"SpinWraps", 5.5f, 350, 90, 0, 0, 5, 10, 0.1f, 0, 80, true},
        // Exactly 360 is not above 360: kept.
        UpdateCase{"ExactFullTurnKept", 5.5f, 360, 0, 0, 0, 5, 3, 0.1f, 0, 360, false},
        // Speed 1 toward a target 10 units away: one unit per second in the base row.
        UpdateCase{"DriftInBaseRow", 5.5f, 0, 0, 1, 10, 5, 10, 0.1f, 1, 0, true},
        UpdateCase{"OnlySpinInSecondRow", 6.5f, 0, 10, 1, 10, 5, 10, 0.1f, 0, 10, true},
        UpdateCase{"OnlySpinInThirdRow", 7.5f, 0, 10, 1, 10, 5, 10, 0.1f, 0, 10, true},
        UpdateCase{"OutsideTheRowsUntouched", 8.5f, 0, 10, 1, 10, 5, 10, 0.1f, 0, 0, false},
        UpdateCase{"NegativeBaseRowUntouched", 0.5f, 0, 10, 1, 10, -1, 10, 0.1f, 0, 0, false},
        // Standing on its target: the zero direction keeps it there (no NaN).
        UpdateCase{"OnTargetStays", 5.5f, 0, 0, 1, 0, 5, 5, 0.1f, 0, 0, false},
        // A drift outside the base row is not shown, so it does not count as motion.
        UpdateCase{"DriftOutsideBaseRowRests", 6.5f, 0, 0, 1, 10, 5, 3, 0.1f, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
