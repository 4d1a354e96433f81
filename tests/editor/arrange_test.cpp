// Lining up, spacing out, typed positions, paste in place and a new image for
// chosen sprites, each through the window's Edit menu or its readout fields:
// every result against values worked out by hand (sizes and places that
// singles hold exactly), one step each, and its undo gives back the level's
// exact bytes.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "editor/position_fields.h"
#include "editor_fixture.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"

namespace {

struct Place {
  float x, y;
};

class ArrangeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Drawn boxes, X by Y:
    //   1: 0.25 x 0.125 at (0, 1):          X -0.125..0.125,   Y 0.9375..1.0625
    //   2: 0.5 x 0.25 turned 90 at (0.5, 1.5): X 0.375..0.625, Y 1.25..1.75
    //   3: 0.125 x 0.125 at (-0.25, 2):     X -0.3125..-0.1875, Y 1.9375..2.0625
    //   4: 0.25 x 0.25 at (0.75, 0.25), not chosen unless a case says so.
    AddSprite(level().SpriteSystem, SizedSpriteAt(0, 1, 0.25f, 0.125f, "a.png"));
    TXObject turned = SizedSpriteAt(0.5f, 1.5f, 0.5f, 0.25f, "a.png");
    turned.Angle = 90;
    AddSprite(level().SpriteSystem, turned);
    AddSprite(level().SpriteSystem, SizedSpriteAt(-0.25f, 2, 0.125f, 0.125f, "a.png"));
    AddSprite(level().SpriteSystem, SizedSpriteAt(0.75f, 0.25f, 0.25f, 0.25f, "a.png"));
    form->XiButton2Click();  // sprite selection
  }

  std::vector<uint8_t> Bytes() const { return EncodeMap(level()); }
  int Steps() const { return form->LevelDoc().History().count(); }
  void Trigger(const char* action) {
    auto* found = form->findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
  }
  std::vector<Place> Places(ObjectKind kind) const {
    std::vector<Place> places;
    const auto add = [&](const auto& system) {
      for (int32_t i = 0; i < system.Count; ++i)
        places.push_back({system.Items[i].X, system.Items[i].Y});
    };
    if (kind == ObjectKind::Sprite) add(level().SpriteSystem);
    if (kind == ObjectKind::Generator) add(level().GeneratorSystem);
    if (kind == ObjectKind::Gun) add(level().GunSystem);
    return places;
  }
  static void ExpectPlaces(const std::vector<Place>& got, const std::vector<Place>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE("object " + std::to_string(i + 1));
      EXPECT_EQ(got[i].x, want[i].x);
      EXPECT_EQ(got[i].y, want[i].y);
      // Never -0: a file tells it apart.
      EXPECT_FALSE(std::signbit(got[i].x) && got[i].x == 0);
      EXPECT_FALSE(std::signbit(got[i].y) && got[i].y == 0);
    }
  }
  // Runs an edit that is one step, checks the places it leaves, then undoes it
  // back to the exact bytes, and redoes it to the same places.
  void ExpectOneStep(const std::function<void()>& edit, ObjectKind kind,
                     const std::vector<Place>& want) {
    const std::vector<uint8_t> before = Bytes();
    form->LevelDoc().History().clear();
    edit();
    ExpectPlaces(Places(kind), want);
    EXPECT_EQ(Steps(), 1);
    form->Undo1Click();
    EXPECT_EQ(Bytes(), before);
    form->Redo1Click();
    ExpectPlaces(Places(kind), want);
    form->Undo1Click();
  }
  // Clicks a readout, types into the field it opens and presses Return.
  void TypeInto(const char* readout, const QString& text) {
    auto* label = form->findChild<QLabel*>(QLatin1String(readout));
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
    auto* field = form->findChild<QLineEdit*>(QLatin1String(PositionFields::kEditorName));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
};

TEST_F(ArrangeTest, EachAlignLinesTheChosenSpritesUpByTheirDrawnBoxes) {
  struct Case {
    const char* action;
    std::vector<Place> after;  // sprite 4 is not chosen and stays
  };
  const Case cases[] = {
      {"AlignLeft1", {{-0.1875f, 1}, {-0.1875f, 1.5f}, {-0.25f, 2}, {0.75f, 0.25f}}},
      {"AlignCentre1", {{0.15625f, 1}, {0.15625f, 1.5f}, {0.15625f, 2}, {0.75f, 0.25f}}},
      {"AlignRight1", {{0.5f, 1}, {0.5f, 1.5f}, {0.5625f, 2}, {0.75f, 0.25f}}},
      {"AlignTop1", {{0, 2}, {0.5f, 1.8125f}, {-0.25f, 2}, {0.75f, 0.25f}}},
      {"AlignMiddle1", {{0, 1.5f}, {0.5f, 1.5f}, {-0.25f, 1.5f}, {0.75f, 0.25f}}},
      {"AlignBottom1", {{0, 1}, {0.5f, 1.1875f}, {-0.25f, 1}, {0.75f, 0.25f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    selection().Choose(ObjectKind::Sprite, {3, 1, 2});
    ExpectOneStep([&] { Trigger(c.action); }, ObjectKind::Sprite, c.after);
    // The choice stays whole after the undo.
    EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 4), (std::vector<int32_t>{1, 2, 3}));
  }
}

// Guns are drawn turned a quarter (their length across the level) and
// generators as their icon: both line up by what is drawn.
TEST_F(ArrangeTest, GunsAndGeneratorsAlignByWhatIsDrawn) {
  TGun wide = GunAt(0, 3, 2), tall = GunAt(0.5f, 3.5f, 2);
  wide.Width = 0.125f, wide.Height = 0.25f;  // drawn X -0.125..0.125
  tall.Width = 0.0625f, tall.Height = 0.5f;  // drawn X 0.25..0.75
  AddGun(level().GunSystem, wide);
  AddGun(level().GunSystem, tall);
  form->XiButton14Click();
  selection().Choose(ObjectKind::Gun, {1, 2});
  ExpectOneStep([&] { Trigger("AlignLeft1"); }, ObjectKind::Gun, {{0, 3}, {0.125f, 3.5f}});

  level().GeneratorSystem.IconWidth = 0.25f, level().GeneratorSystem.IconHeight = 0.125f;
  AddGenerator(level().GeneratorSystem, GeneratorAt(0, 1));
  AddGenerator(level().GeneratorSystem, GeneratorAt(0.5f, 2));
  form->XiButton7Click();
  selection().Choose(ObjectKind::Generator, {1, 2});
  ExpectOneStep([&] { Trigger("AlignTop1"); }, ObjectKind::Generator, {{0, 2}, {0.5f, 2}});
}

TEST_F(ArrangeTest, DistributeSpacesCentresBetweenTheOutermost) {
  struct Case {
    const char* name;
    const char* action;
    std::vector<int32_t> chosen;
    std::vector<Place> after;
  };
  const Case cases[] = {
      // X order 3, 1, 2: sprite 1 goes half way between -0.25 and 0.5.
      {"three across",
       "DistributeHorizontally1",
       {1, 2, 3},
       {{0.125f, 1}, {0.5f, 1.5f}, {-0.25f, 2}, {0.75f, 0.25f}}},
      // Y order 4, 1, 2, 3: thirds of 0.25..2.
      {"four up",
       "DistributeVertically1",
       {1, 2, 3, 4},
       {{0, float(0.25 + 1.75 / 3)}, {0.5f, float(0.25 + 3.5 / 3)}, {-0.25f, 2}, {0.75f, 0.25f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selection().Choose(ObjectKind::Sprite, c.chosen);
    ExpectOneStep([&] { Trigger(c.action); }, ObjectKind::Sprite, c.after);
  }
}

// Too few chosen, or already in line: nothing changes, nothing is recorded.
TEST_F(ArrangeTest, NothingToArrangeLeavesTheLevelAlone) {
  struct Case {
    const char* name;
    const char* action;
    std::vector<int32_t> chosen;
    bool noted;
  };
  const Case cases[] = {
      {"align, none chosen", "AlignLeft1", {}, true},
      {"align, one chosen", "AlignLeft1", {2}, true},
      {"distribute, two chosen", "DistributeHorizontally1", {1, 2}, true},
      {"already evenly spaced", "DistributeVertically1", {1, 2, 3}, false},
  };
  const std::vector<uint8_t> before = Bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->statusBar()->clearMessage();
    selection().Choose(ObjectKind::Sprite, c.chosen);
    Trigger(c.action);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(form->statusBar()->currentMessage().isEmpty(), !c.noted);
  }
}

TEST_F(ArrangeTest, TypedPositionsPutOrMoveTheChoiceElseTheCurrentObject) {
  struct Case {
    const char* name;
    std::vector<int32_t> chosen;
    int32_t current;
    const char* readout;
    const char* typed;
    std::vector<Place> after;
  };
  // clang-format off
  const Case cases[] = {
      {"Y lines the chosen up", {1, 2, 3}, 1, "Label34", "0.75",
       {{0, 0.75f}, {0.5f, 0.75f}, {-0.25f, 0.75f}, {0.75f, 0.25f}}},
      {"decimal comma", {2, 4}, 2, "Label33", "0,25",
       {{0, 1}, {0.25f, 1.5f}, {-0.25f, 2}, {0.25f, 0.25f}}},
      {"the single of the decimal typed", {1}, 1, "Label34", "14.9",
       {{0, 14.9f}, {0.5f, 1.5f}, {-0.25f, 2}, {0.75f, 0.25f}}},
      {"a negative value after =", {1, 2}, 1, "Label33", "= -0.5",
       {{-0.5f, 1}, {-0.5f, 1.5f}, {-0.25f, 2}, {0.75f, 0.25f}}},
      {"=-0 is stored as +0", {2}, 2, "Label33", "=-0",
       {{0, 1}, {0, 1.5f}, {-0.25f, 2}, {0.75f, 0.25f}}},
      {"nothing chosen: the current one", {}, 3, "Label34", "3",
       {{0, 1}, {0.5f, 1.5f}, {-0.25f, 3}, {0.75f, 0.25f}}},
      {"+3 moves the chosen", {1, 3}, 1, "Label34", "+3",
       {{0, 4}, {0.5f, 1.5f}, {-0.25f, 5}, {0.75f, 0.25f}}},
      {"-0.5 to zero", {2, 4}, 2, "Label33", "-0.5",
       {{0, 1}, {0, 1.5f}, {-0.25f, 2}, {0.25f, 0.25f}}},
      {"nothing chosen: the current one moves", {}, 4, "Label33", " +0.125 ",
       {{0, 1}, {0.5f, 1.5f}, {-0.25f, 2}, {0.875f, 0.25f}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selection().Choose(ObjectKind::Sprite, c.chosen);
    selection().Current(ObjectKind::Sprite) = c.current;
    ExpectOneStep([&] { TypeInto(c.readout, QString::fromUtf8(c.typed)); }, ObjectKind::Sprite,
                  c.after);
  }
}

// The other tabs' fields act on their own kind, whatever the tab on show.
TEST_F(ArrangeTest, EachTabsFieldsMoveItsOwnKind) {
  AddGenerator(level().GeneratorSystem, GeneratorAt(0.25f, 1));
  AddGun(level().GunSystem, GunAt(0.5f, 2, 1));
  AddGun(level().GunSystem, GunAt(0.125f, 2.5f, 1));
  selection().Choose(ObjectKind::Sprite, {1});
  selection().Current(ObjectKind::Generator) = 1;
  selection().Choose(ObjectKind::Gun, {1, 2});
  ExpectOneStep([&] { TypeInto("Label10", QStringLiteral("-0.25")); }, ObjectKind::Generator,
                {{0.25f, 0.75f}});
  ExpectOneStep([&] { TypeInto("Label15", QStringLiteral("0.375")); }, ObjectKind::Gun,
                {{0.375f, 2}, {0.375f, 2.5f}});
}

TEST_F(ArrangeTest, BadTypedInputIsNotedAndChangesNothing) {
  selection().Choose(ObjectKind::Sprite, {1, 2});
  const std::vector<uint8_t> before = Bytes();
  for (const char* typed : {"abc", "1.5x", "+", "--1", "=", "nan", "inf", "1e40", "+-2"}) {
    SCOPED_TRACE(typed);
    form->statusBar()->clearMessage();
    TypeInto("Label34", QString::fromUtf8(typed));
    EXPECT_FALSE(form->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Steps(), 0);
    // The field stays open with the text to mend; Escape closes it.
    auto* field = form->findChild<QLineEdit*>(QLatin1String(PositionFields::kEditorName));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isHidden());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(field->isHidden());
  }
}

// Each sprite keeps its width; its height follows the new image's aspect.
TEST_F(ArrangeTest, ReplaceImageGivesTheChosenSpritesThePickedImage) {
  AddCatalogueImage("a.png", 64, 32);
  AddCatalogueImage("tall.png", 32, 64);
  Controls(*form).ListBox1->setCurrentRow(1);
  selection().Choose(ObjectKind::Sprite, {2, 3});
  const std::vector<uint8_t> before = Bytes();
  const TXObject untouched = level().SpriteSystem.Items[0];
  Trigger("ReplaceImage1");
  EXPECT_EQ(Steps(), 1);
  for (const auto& [number, width] : {std::pair{2, 0.5f}, {3, 0.125f}}) {
    const TXObject& sprite = level().SpriteSystem.Items[number - 1];
    EXPECT_EQ(sprite.FileName.str(), "tall.png");
    EXPECT_EQ(sprite.CatalogueIndex, 1);
    EXPECT_EQ(sprite.Width, width);
    EXPECT_EQ(sprite.Height, 2 * width);
    EXPECT_EQ(sprite.Aspect, 2);
  }
  EXPECT_EQ(level().SpriteSystem.Items[0], untouched);
  form->Undo1Click();
  EXPECT_EQ(Bytes(), before);

  // No image picked, or no sprite chosen: noted, nothing changes.
  for (const auto& [row, chosen] : {std::pair{-1, std::vector<int32_t>{1}}, {0, {}}}) {
    form->statusBar()->clearMessage();
    Controls(*form).ListBox1->setCurrentRow(row);
    selection().Choose(ObjectKind::Sprite, chosen);
    Trigger("ReplaceImage1");
    EXPECT_FALSE(form->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(Bytes(), before);
  }
}

// Where the copies were, grid or no grid, cursor or not; one step.
TEST_F(ArrangeTest, PasteInPlacePutsTheCopiesWhereTheyWereCopiedFrom) {
  session().Grid = GridSnap{true, 0.1};
  FrameAt(0.3f, 7.7f);
  selection().Choose(ObjectKind::Sprite, {2, 3});
  Trigger("Copy1");
  const std::vector<uint8_t> before = Bytes();
  form->LevelDoc().History().clear();
  auto* pasteInPlace = form->findChild<QAction*>(QStringLiteral("PasteInPlace1"));
  ASSERT_NE(pasteInPlace, nullptr);
  EXPECT_EQ(pasteInPlace->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  pasteInPlace->trigger();
  ASSERT_EQ(level().SpriteSystem.Count, 6);
  for (const int32_t copied : {2, 3}) {
    const TXObject& pasted = level().SpriteSystem.Items[copied + 2];  // numbers 5, 6
    const TXObject& original = level().SpriteSystem.Items[copied - 1];
    EXPECT_EQ(pasted.X, original.X);
    EXPECT_EQ(pasted.Y, original.Y);
    EXPECT_EQ(pasted.Angle, original.Angle);
  }
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 6), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(Steps(), 1);
  form->Undo1Click();
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
