// The editing session's rules for the frame, without a window: what the pick pass
// may pick, what the preview shows and which template follows the cursor, in every
// mode with and without a carried object; and where a carried object is shown.
#include <gtest/gtest.h>

#include "editor/edit_session.h"
#include "editor/kinds/kinds.h"
#include "level/same_bits.h"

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
  EXPECT_EQ(session.Template<TXObject>().X == 0.3f, c.follows == 's');
  EXPECT_EQ(session.Template<TGenerator>().Y == 0.9f, c.follows == 'g');
  EXPECT_EQ(session.Template<TGun>().X == 0.3f, c.follows == 'u');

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
        ModeCase{"SpriteSelect", kModeSpriteSelect, false,
                 PickTarget::ObjectsOf(ObjectKind::Sprite), 0, false},
        ModeCase{"SpriteCarried", kModeSpriteSelect, true, PickTarget::Surface, 0, false},
        ModeCase{"GeneratorPlace", kModeGeneratorPlace, false, PickTarget::Surface, 'g', false},
        ModeCase{"GeneratorSelect", kModeGeneratorSelect, false,
                 PickTarget::ObjectsOf(ObjectKind::Generator), 0, false},
        ModeCase{"GeneratorCarried", kModeGeneratorSelect, true, PickTarget::Surface, 0, false},
        ModeCase{"GunPlace", kModeGunPlace, false, PickTarget::Surface, 'u', false},
        ModeCase{"GunSelect", kModeGunSelect, false, PickTarget::ObjectsOf(ObjectKind::Gun), 0,
                 false},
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
    const TPoint3f at =
        CarriedPlaceFor(c.from, CarryShiftFor(GridSnap{}, c.from, c.grab, c.cursor));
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
  EXPECT_EQ(session.Template<TGun>().Width, kStandardGunWidth);
  EXPECT_EQ(session.Template<TGun>().Height, kStandardGunHeight);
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

// A grid line is its index times the step in double, rounded once to single, and
// line 0 is +0. The expectations are the decimals worked out by hand, as the
// compiler rounds them; floats compare by their bits.
TEST(GridSnapRules, ALineIsItsIndexTimesTheStepRoundedOnce) {
  struct Case {
    float value;
    double step;
    float expected;
  };
  const Case cases[] = {
      {-0.52f, 0.05, -0.5f},  // index -10; -10 * 0.05f in single is -0.49999997 away
      {14.93f, 0.1, 14.9f},   // index 149; with 0.1f as the step it would be 14.900001
      {0.899f, 0.3, 0.9f},    // index 3; 3 * 0.3f in single is 0.90000004
      {1234.5678f, 0.01, 1234.57f}, {-7.3f, 0.25, -7.25f},
      {0.026f, 0.05, 0.05f},        {9999.6f, 2.5, 10000.0f},
      {0.0703f, 0.001, 0.07f},      {-0.01f, 0.05, 0.0f},  // rounds to line -0: stored as +0
      {-0.0f, 0.05, 0.0f},          {0.02f, 0.05, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " on " << c.step);
    const float snapped = SnapToGrid(c.value, c.step);
    EXPECT_TRUE(SameBits(snapped, c.expected)) << snapped;
    const TPoint3f point = Snapped(GridSnap{true, c.step}, {c.value, c.value, -0.0f});
    EXPECT_TRUE(SameBits(point.x, c.expected) && SameBits(point.y, c.expected));
    EXPECT_TRUE(SameBits(point.z, -0.0f)) << "Z is no grid coordinate";
  }
  const TPoint3f off = Snapped(GridSnap{false, 0.05}, {-0.0f, 0.123f, 0});
  EXPECT_TRUE(SameBits(off.x, -0.0f) && SameBits(off.y, 0.123f));
}

// A step read back is the decimal it was typed as, also when it was kept as a
// single; other steps stay as they are.
TEST(GridSnapRules, AStepReadsBackAsTyped) {
  struct Case {
    double stored, typed;
  };
  const Case cases[] = {
      {double(0.1f), 0.1},
      {0.100000001490116, 0.1},
      {double(0.05f), 0.05},
      {0.05, 0.05},
      {0.25, 0.25},
      {0.001, 0.001},
      {12.5, 12.5},
      {double(0.3f), 0.3},
      {0.123456789, 0.12345679},
  };
  for (const Case& c : cases) EXPECT_EQ(GridStepAsTyped(c.stored), c.typed) << c.stored;
}

// An arrow key on the grid: to the next line ahead whether on a line or between
// two, `lines` lines for a longer press, either way, negative places too.
TEST(GridSnapRules, NudgeGoesLineByLine) {
  struct Case {
    float value, delta;
    double step;
    float expected;
  };
  const Case cases[] = {
      {0.10f, 0.01f, 0.05, 0.15f},   {0.113f, 0.01f, 0.05, 0.15f},
      {0.113f, -0.01f, 0.05, 0.10f}, {0.10f, -0.01f, 0.05, 0.05f},
      {-0.02f, 0.01f, 0.05, 0.0f},   {-0.02f, -0.01f, 0.05, -0.05f},
      {0.10f, 0.1f, 0.05, 0.20f},    {0.0f, 0.0f, 0.05, 0.0f},
      {-0.45f, -0.01f, 0.05, -0.5f}, {-0.55f, 0.01f, 0.05, -0.5f},
      {14.85f, 0.01f, 0.1, 14.9f},   {14.95f, -0.01f, 0.1, 14.9f},
      {0.02f, -0.01f, 0.05, 0.0f},   {-0.05f, 0.01f, 0.05, 0.0f},
      {0.9f, 0.01f, 0.3, 1.2f},      {1234.56f, 0.01f, 0.01, 1234.57f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " by " << c.delta << " on " << c.step);
    const float landed = Shifted(c.value, GridNudge(GridSnap{true, c.step}, c.value, c.delta));
    EXPECT_TRUE(SameBits(landed, c.expected)) << landed;
  }
  EXPECT_EQ(GridNudge(GridSnap{false, 0.05}, 0.113f, 0.01f), double(0.01f));
}

// A carry follows the cursor so that the grabbed object lands on a grid point;
// before the cursor moves, nothing snaps.
TEST(GridSnapRules, ACarrySnapsOnlyOnceTheCursorMoves) {
  const GridSnap grid{true, 0.05};
  const TPoint3f from{0.113f, 1.017f, 0}, grab{0.12f, 1.02f, 0};
  const TPoint3f still = CarriedPlaceFor(from, CarryShiftFor(grid, from, grab, grab));
  EXPECT_TRUE(SameBits(still.x, from.x) && SameBits(still.y, from.y));
  const TPoint3f moved = CarriedPlaceFor(from, CarryShiftFor(grid, from, grab, {0.3f, 1.5f, 0}));
  EXPECT_TRUE(SameBits(moved.x, 0.3f) && SameBits(moved.y, 1.5f)) << moved.x << ", " << moved.y;
}

// The grabbed object lands on a grid line exactly, whichever way it came; the
// one carried with it keeps its offset to a rounding.
TEST(GridSnapRules, ACarriedGroupLandsTheGrabbedOneExactly) {
  struct Case {
    double step;
    TPoint3f cursor;
    TPoint2f expected;
  };
  const TPoint3f from{0.113f, 1.017f, 0}, grab{0.12f, 1.02f, 0}, other{0.413f, 0.517f, 0};
  const Case cases[] = {
      {0.05, {-0.49f, 14.88f, 0}, {-0.5f, 14.9f}},
      {0.1, {-0.51f, 14.91f, 0}, {-0.5f, 14.9f}},
      {0.1, {0.0f, 0.03f, 0}, {0.0f, 0.0f}},
      {0.3, {0.9f, 2.7f, 0}, {0.9f, 2.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cursor.x << ", " << c.cursor.y << " on " << c.step);
    const CarryShift shift = CarryShiftFor(GridSnap{true, c.step}, from, grab, c.cursor);
    const TPoint3f lead = CarriedPlaceFor(from, shift);
    EXPECT_TRUE(SameBits(lead.x, c.expected.x)) << lead.x;
    EXPECT_TRUE(SameBits(lead.y, c.expected.y)) << lead.y;
    const TPoint3f follower = CarriedPlaceFor(other, shift);
    EXPECT_NEAR(follower.x - lead.x, other.x - from.x, 1e-6f);
    EXPECT_NEAR(follower.y - lead.y, other.y - from.y, 1e-6f);
  }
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
