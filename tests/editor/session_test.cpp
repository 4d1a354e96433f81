// The editing session's rules for the frame, without a window: what the pick pass
// may pick, what the preview shows and which template follows the cursor, in every
// mode with and without a carried object; and where a carried object is shown.
#include <gtest/gtest.h>

#include "editor/edit_session.h"

namespace {

struct ModeCase {
  const char* name;
  int32_t mode;
  bool carrying;
  PickTarget target;
  char follows;  // 's'prite, 'g'enerator, 'u' gun template, or 0
  bool underCounts;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SessionRules : public testing::TestWithParam<ModeCase> {};

TEST_P(SessionRules, PickTargetPreviewAndCursorFollow) {
  const ModeCase& c = GetParam();
  EditSession session;
  session.EditorMode = c.mode;
  EXPECT_EQ(PickTargetOf(session, c.carrying), c.target);

  const TPoint3f cursor{0.3f, 0.9f, 0.0f};
  FollowCursor(session, cursor);
  EXPECT_EQ(session.SpriteTemplate.X == 0.3f, c.follows == 's');
  EXPECT_EQ(session.GeneratorTemplate.Y == 0.9f, c.follows == 'g');
  EXPECT_EQ(session.GunTemplate.X == 0.3f, c.follows == 'u');

  const Preview preview = PreviewOf(session);
  const char shown = std::holds_alternative<TXObject>(preview.object)     ? 's'
                     : std::holds_alternative<TGenerator>(preview.object) ? 'g'
                     : std::holds_alternative<TGun>(preview.object)       ? 'u'
                                                                          : 0;
  EXPECT_EQ(shown, c.follows);
  EXPECT_EQ(preview.underCounts, c.underCounts);

  // Outside the view no preview is drawn, so none is taken for a placed object.
  session.CursorInView = false;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PreviewOf(session).object));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SessionRules,
    testing::Values(
        ModeCase{"None", kModeNone, false, PickTarget::Nothing, 0, false},
        ModeCase{"NoneCarrying", kModeNone, true, PickTarget::Nothing, 0, false},
        ModeCase{"SpritePlace", kModeSpritePlace, false, PickTarget::Surface, 's', true},
        ModeCase{"SpriteSelect", kModeSpriteSelect, false, PickTarget::Sprites, 0, false},
        ModeCase{"SpriteCarried", kModeSpriteSelect, true, PickTarget::Surface, 0, false},
        ModeCase{"GeneratorPlace", kModeGeneratorPlace, false, PickTarget::Surface, 'g', false},
        ModeCase{"GeneratorSelect", kModeGeneratorSelect, false, PickTarget::Generators, 0, false},
        ModeCase{"GeneratorCarried", kModeGeneratorSelect, true, PickTarget::Surface, 0, false},
        ModeCase{"GunPlace", kModeGunPlace, false, PickTarget::Surface, 'u', false},
        ModeCase{"GunSelect", kModeGunSelect, false, PickTarget::Guns, 0, false},
        ModeCase{"GunCarried", kModeGunSelect, true, PickTarget::Surface, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A carried object moves as far as the cursor moved since the pick-up; with no
// travel it is exactly where it was, bits and all, so a drop in place changes
// nothing in the file.
TEST(Session, CarriedPlaceFollowsTheCursorTravel) {
  struct Case {
    const char* name;
    TPoint3f from, grab, cursor, expected;
  };
  const float negativeZero = -0.0f;
  const Case cases[] = {
      {"no travel",
       {0.547f, 0.237f, 0},
       {0.631f, 0.154f, 0},
       {0.631f, 0.154f, 0},
       {0.547f, 0.237f, 0}},
      {"no travel, -0 kept",
       {negativeZero, 1.5f, negativeZero},
       {0.2f, 0.3f, 0},
       {0.2f, 0.3f, 0},
       {negativeZero, 1.5f, negativeZero}},
      {"grab offset kept", {1.0f, 2.0f, 0}, {1.25f, 2.5f, 0}, {2.25f, 5.5f, 0}, {2.0f, 5.0f, 0}},
      {"back to the grab point",
       {0.1f, 0.7f, 0},
       {0.3f, 0.9f, 0},
       {0.3f, 0.9f, 0},
       {0.1f, 0.7f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPoint3f at = CarriedPlaceFor(c.from, c.grab, c.cursor);
    EXPECT_TRUE(SameBits(at.x, c.expected.x)) << at.x;
    EXPECT_TRUE(SameBits(at.y, c.expected.y)) << at.y;
    EXPECT_TRUE(SameBits(at.z, c.expected.z)) << at.z;
  }
}

// A selection is a value (the document keeps copies for undo): a copy carries
// on independently of the original.
TEST(Session, SelectionCopiesAreIndependent) {
  ObjectSelection selection;
  selection.Choose(ObjectKind::Sprite, {2, 5});
  ObjectSelection copy = selection;
  copy.Choose(ObjectKind::Sprite, {});
  EXPECT_TRUE(selection.IsChosen(ObjectKind::Sprite, 5));
  EXPECT_FALSE(copy.IsChosen(ObjectKind::Sprite, 5));
}

// A new session places guns of every version at the standard size.
TEST(Session, TheGunTemplateHasTheStandardSize) {
  const EditSession session;
  EXPECT_EQ(session.GunTemplate.Width, kStandardGunWidth);
  EXPECT_EQ(session.GunTemplate.Height, kStandardGunHeight);
}

// The outline is the choice of the kind asked for, in list order, with the band
// as given; a current object that is not chosen is not outlined.
TEST(Session, OutlineNamesTheChoiceOfTheKind) {
  ObjectSelection selection;
  selection.Current(ObjectKind::Sprite) = 3, selection.Current(ObjectKind::Generator) = 2;
  selection.Choose(ObjectKind::Gun, {4, 1, 6});
  const RubberBand band{true, {0.1f, 0.2f}, {0.5f, 0.9f}};
  const SelectionOutline guns = OutlineOf(selection, ObjectKind::Gun, band);
  EXPECT_EQ(guns.kind, ObjectKind::Gun);
  EXPECT_EQ(guns.number, 1);
  EXPECT_EQ(std::vector<int32_t>(guns.more.begin(), guns.more.end()), (std::vector<int32_t>{4, 6}));
  EXPECT_TRUE(guns.band.shown);
  EXPECT_EQ(guns.band.to.y, 0.9f);
  const SelectionOutline generators = OutlineOf(selection, ObjectKind::Generator, RubberBand{});
  EXPECT_EQ(generators.number, 0);
  EXPECT_TRUE(generators.more.empty());
  EXPECT_FALSE(generators.band.shown);
}

}  // namespace

namespace {

// An arrow key on the grid: to the next line ahead whether on a line or between
// two, `lines` lines for a longer press, either way, negative places too.
TEST(GridSnapRules, NudgeGoesLineByLine) {
  struct Case {
    float value, delta, expected;
  };
  const Case cases[] = {
      {0.10f, 0.01f, 0.15f},  {0.113f, 0.01f, 0.15f}, {0.113f, -0.01f, 0.10f},
      {0.10f, -0.01f, 0.05f}, {-0.02f, 0.01f, 0.0f},  {-0.02f, -0.01f, -0.05f},
      {0.10f, 0.1f, 0.20f},   {0.0f, 0.0f, 0.0f},
  };
  const GridSnap grid{true, 0.05f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " by " << c.delta);
    EXPECT_NEAR(c.value + GridNudge(grid, c.value, c.delta), c.expected, 1e-6f);
  }
  EXPECT_EQ(GridNudge(GridSnap{false, 0.05f}, 0.113f, 0.01f), 0.01f);
}

// A carry follows the cursor so that the grabbed object lands on a grid point;
// before the cursor moves, nothing snaps.
TEST(GridSnapRules, ACarrySnapsOnlyOnceTheCursorMoves) {
  const GridSnap grid{true, 0.05f};
  const TPoint3f from{0.113f, 1.017f, 0}, grab{0.12f, 1.02f, 0};
  const TPoint3f still = CarryCursor(grid, from, grab, grab);
  EXPECT_EQ(still.x, grab.x);
  EXPECT_EQ(still.y, grab.y);
  const TPoint3f moved =
      CarriedPlaceFor(from, grab, CarryCursor(grid, from, grab, {0.3f, 1.5f, 0}));
  EXPECT_NEAR(moved.x, 0.3f, 1e-6f);
  EXPECT_NEAR(moved.y, 1.5f, 1e-6f);
}

}  // namespace

// A choice is a set in list order whatever order it is made in; what names no
// object (after objects went) is left out of it, and the tab's buttons act on
// the whole choice only when the current object is in it.
TEST(Session, TheChoiceIsASetInListOrderApartFromTheCurrentObject) {
  struct Case {
    const char* name;
    std::vector<int32_t> chosen;  // as made, in that order
    int32_t current;              // set after the choice, 0 to keep the choice's first
    int32_t count;                // objects of the kind now
    std::vector<int32_t> chosenOf, targets;
  };
  const Case cases[] = {
      {"made backwards, with repeats", {5, 2, 5, 3}, 0, 9, {2, 3, 5}, {2, 3, 5}},
      {"beyond the count after a delete", {2, 8, 9}, 0, 7, {2}, {2}},
      {"current outside the choice", {2, 3}, 6, 9, {2, 3}, {6}},
      {"current names nothing", {2, 3}, 12, 9, {2, 3}, {}},
      {"nothing chosen, one current", {}, 4, 9, {}, {4}},
      {"numbers below 1 are no objects", {0, -3, 1}, 0, 9, {1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectSelection selection;
    selection.Choose(ObjectKind::Gun, c.chosen);
    if (c.current != 0) selection.Current(ObjectKind::Gun) = c.current;
    EXPECT_EQ(selection.ChosenOf(ObjectKind::Gun, c.count), c.chosenOf);
    EXPECT_EQ(selection.TargetsOf(ObjectKind::Gun, c.count), c.targets);
    EXPECT_TRUE(selection.Chosen(ObjectKind::Sprite).empty()) << "kinds apart";
  }
  // Toggling keeps the order; an earlier state given back drops what is gone.
  ObjectSelection selection;
  selection.Toggle(ObjectKind::Sprite, 7);
  selection.Toggle(ObjectKind::Sprite, 3);
  EXPECT_EQ(selection.Chosen(ObjectKind::Sprite), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(selection.Current(ObjectKind::Sprite), 3);
  const ObjectSelection earlier = selection;
  selection.Toggle(ObjectKind::Sprite, 3);
  EXPECT_EQ(selection.Chosen(ObjectKind::Sprite), std::vector<int32_t>{7});
  selection.RestoreChoices(earlier, {5, 0, 0});
  EXPECT_EQ(selection.Chosen(ObjectKind::Sprite), std::vector<int32_t>{3});
}
