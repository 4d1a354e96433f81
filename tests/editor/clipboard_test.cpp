// Cut, copy, paste and duplicate through the real (in-process) clipboard: what
// lands where, as one step, and what a pasted text that is not objects leaves.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStatusBar>
#include <cmath>
#include <limits>

#include "editor/clipboard_records.h"
#include "editor_fixture.h"
#include "mapfile/map_file.h"
#include "support/temp_folder.h"

namespace {

class ClipboardTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("rock.png", 32, 64);
    // Three sprites around (0.5, 2): the group's box is X 0.4..0.6, Y 1.9..2.3.
    for (const auto& [x, y] : {std::pair{0.4f, 1.9f}, {0.6f, 2.0f}, {0.5f, 2.3f}}) {
      TXObject sprite;
      sprite.X = x, sprite.Y = y, sprite.Angle = 30 + x;
      sprite.Width = sprite.Height = 0.1f;
      sprite.FileName = x == 0.5f ? "elsewhere.png" : "rock.png";
      AddSprite(level().SpriteSystem, sprite);
    }
    AddGenerator(level().GeneratorSystem, TGenerator{.X = 0.2f, .Y = 3, .Kind = 2, .Quantity = 7});
    form->XiButton2Click();  // sprite selection
    selection().Choose(ObjectKind::Sprite, {1, 2, 3});
  }
  int Steps() const { return form->LevelDoc().History().count(); }
  static void SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
  }
  static std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }
  MapContents Saved() {
    const std::string path = folder / "level.map";
    prompts.saveChoices.push_back(path);
    form->SaveAs1Click();
    MapContents contents;
    EXPECT_TRUE(ReadMapFile(path, contents).ok());
    return contents;
  }
  TempFolder folder;
};

// Copied from one level and pasted into a new one, saved and read back: the same
// records, moved so that the group's middle is under the cursor; the pasted
// objects are selected, the sprites find their images again by name.
TEST_F(ClipboardTest, CopyThenPasteIntoANewLevelKeepsTheRecords) {
  const std::vector<TXObject> copied(level().SpriteSystem.Items.begin(),
                                     level().SpriteSystem.Items.begin() + 3);
  Controls(*form).Copy1->trigger();
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kRecordsMimeType));
  EXPECT_EQ(Steps(), 0);
  form->New1Click();
  ASSERT_EQ(level().SpriteSystem.Count, 0);

  FrameAt(3.0f, 10.0f);
  Controls(*form).Paste1->trigger();
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 3), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(level().SpriteSystem.Items[0].CatalogueIndex, 0);
  EXPECT_EQ(level().SpriteSystem.Items[2].CatalogueIndex, kNotInCatalogue);
  const MapContents saved = Saved();
  ASSERT_EQ(saved.sprites.size(), 3u);
  EXPECT_TRUE(saved.generators.empty());
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TXObject expected = copied[i];
    expected.X += 2.5f, expected.Y += 7.9f;  // the box's middle (0.5, 2.1) to (3, 10)
    EXPECT_NEAR(saved.sprites[i].X, expected.X, 1e-5);
    EXPECT_NEAR(saved.sprites[i].Y, expected.Y, 1e-5);
    EXPECT_EQ(saved.sprites[i].FileName.str(), expected.FileName.str());
    EXPECT_EQ(saved.sprites[i].Angle, expected.Angle);
    EXPECT_EQ(saved.sprites[i].Width, expected.Width);
  }
  form->Undo1Click();
  EXPECT_EQ(level().SpriteSystem.Count, 0);
}

// The cursor off the view: the middle of the view; the grid on: the first object
// on a grid point, the others as far from it as before. Duplicate: one grid step
// off (the default step with the grid off).
TEST_F(ClipboardTest, WherePastedAndDuplicatedObjectsLand) {
  struct Case {
    const char* name;
    bool cursorInView, grid;
    QAction* FormControls::*action;
    float firstX, firstY;  // where sprite 1 of the three lands, before the grid
  };
  const Case cases[] = {
      {"paste under the cursor", true, false, &FormControls::Paste1, 1.93f, 4.84f},
      {"paste mid-view", false, false, &FormControls::Paste1, -0.1f, 5.8f},
      {"paste on the grid", true, true, &FormControls::Paste1, 1.93f, 4.84f},
      {"duplicate", true, false, &FormControls::Duplicate1, 0.45f, 1.95f},
      {"duplicate on the grid", true, true, &FormControls::Duplicate1, 0.5f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selection().Choose(ObjectKind::Sprite, {1, 2, 3});
    Controls(*form).Copy1->trigger();
    session().Grid = GridSnap{.On = c.grid, .Step = 0.1f};
    session().ViewCentre = {0, 6};
    FrameAt(2.03f, 5.04f);
    session().CursorInView = c.cursorInView;
    const int32_t before = level().SpriteSystem.Count;
    (Controls(*form).*c.action)->trigger();
    ASSERT_EQ(level().SpriteSystem.Count, before + 3);
    const TXObject* items = &level().SpriteSystem.Items[before];
    float firstX = c.firstX, firstY = c.firstY;
    if (c.grid) firstX = std::round(firstX * 10) / 10, firstY = std::round(firstY * 10) / 10;
    EXPECT_NEAR(items[0].X, firstX, 1e-5);
    EXPECT_NEAR(items[0].Y, firstY, 1e-5);
    EXPECT_NEAR(items[1].X - items[0].X, 0.2f, 1e-5);
    EXPECT_NEAR(items[2].Y - items[0].Y, 0.4f, 1e-5);
    form->Undo1Click();
    EXPECT_EQ(level().SpriteSystem.Count, before);
  }
}

// Cut is one step that undo takes back whole; the clipboard keeps the objects.
TEST_F(ClipboardTest, CutDeletesAsOneStep) {
  Controls(*form).Cut1->trigger();
  EXPECT_EQ(level().SpriteSystem.Count, 0);
  EXPECT_EQ(Steps(), 1);
  EXPECT_NE(ClipboardText().find("elsewhere.png"), std::string::npos);
  form->Undo1Click();
  EXPECT_EQ(level().SpriteSystem.Count, 3);
  // Generators in hand: the kind's own selection is what goes.
  form->XiButton7Click();
  selection().Choose(ObjectKind::Generator, {1});
  Controls(*form).Copy1->trigger();
  const std::variant<MapContents, PasteRefusal> read = ReadRecordsText(ClipboardText());
  ASSERT_TRUE(std::holds_alternative<MapContents>(read));
  EXPECT_TRUE(std::get<MapContents>(read).sprites.empty());
  EXPECT_EQ(std::get<MapContents>(read).generators.at(0).Quantity, 7);
}

// Texts that are not objects are refused whole: the level and its history stay,
// and the status bar says why.
TEST_F(ClipboardTest, TextsThatAreNotObjectsAreRefused) {
  const char* const texts[] = {
      "",
      "not json at all",
      "[1, 2, 3]",
      R"({"sprites": [], "generators": [], "guns": []})",
      R"({"sprites": [], "generators": [], "guns": [{"X": 0, "Y": 1, "Z": 0, "Version": 1,
          "Width": 0.1, "Height": 0.1, "Row": 1, "Slot": 0, "Colour": 3}]})",
      R"({"sprites": [], "generators": [], "guns": [{"X": 0, "Y": 1, "Z": 0,
          "Version": 99999999999, "Width": 0.1, "Height": 0.1, "Row": 1, "Slot": 0}]})",
      R"({"sprites": [], "generators": [], "guns": [{"X": 1e39, "Y": 1, "Z": 0,
          "Version": 1, "Width": 0.1, "Height": 0.1, "Row": 1, "Slot": 0}]})",
      R"({"sprites": [], "generators": [], "guns": [{"X": 0, "Y": "nan", "Z": 0,
          "Version": 1, "Width": 0.1, "Height": 0.1, "Row": 1, "Slot": 0}]})",
      R"({"sprites": [], "generators": [], "guns": [{"X": 0, "Y": 1, "Z": 0,
          "Version": 1, "Width": "inf", "Height": 0.1, "Row": 1, "Slot": 0}]})",
  };
  const Level before = level();
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    SetClipboardText(text);
    form->statusBar()->clearMessage();
    Controls(*form).Paste1->trigger();
    EXPECT_TRUE(level() == before);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(
        form->statusBar()->currentMessage().startsWith(QString::fromUtf8("Вставка отменена")));
  }
}

// A size or an angle that is no finite number is refused as a place is, naming
// the record and the field; the other fields may hold any value the map can.
struct NonFiniteCase {
  const char* name;
  bool gun;  // else a sprite
  float TXObject::*spriteField;
  float TGun::*gunField;
  float value;
  const char* refusal;  // nullptr: pasted
};

class NonFinitePasteTest : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFinitePasteTest, SizesAndAnglesMustBeFinite) {
  const NonFiniteCase& c = GetParam();
  MapContents records;
  records.sprites.emplace_back().Width = 0.1f;
  records.guns.emplace_back().Width = 0.1f;
  if (c.gun) {
    records.guns[0].*c.gunField = c.value;
  } else {
    records.sprites[0].*c.spriteField = c.value;
  }
  const std::variant<MapContents, PasteRefusal> read = ReadRecordsText(RecordsText(records));
  if (!c.refusal) {
    EXPECT_TRUE(std::holds_alternative<MapContents>(read));
    return;
  }
  ASSERT_TRUE(std::holds_alternative<PasteRefusal>(read));
  EXPECT_EQ(std::get<PasteRefusal>(read).message, c.refusal);
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Fields, NonFinitePasteTest,
    testing::Values(
        NonFiniteCase{"SpriteWidth", false, &TXObject::Width, nullptr, kNan,
                      "Вставка отменена: у объекта sprites[0] поле Width не конечное число."},
        NonFiniteCase{"SpriteHeight", false, &TXObject::Height, nullptr, kInf,
                      "Вставка отменена: у объекта sprites[0] поле Height не конечное число."},
        NonFiniteCase{"SpriteAngle", false, &TXObject::Angle, nullptr, -kInf,
                      "Вставка отменена: у объекта sprites[0] поле Angle не конечное число."},
        NonFiniteCase{"SpriteSpin", false, &TXObject::Spin, nullptr, kNan,
                      "Вставка отменена: у объекта sprites[0] поле Spin не конечное число."},
        NonFiniteCase{"GunWidth", true, nullptr, &TGun::Width, kInf,
                      "Вставка отменена: у объекта guns[0] поле Width не конечное число."},
        NonFiniteCase{"GunHeight", true, nullptr, &TGun::Height, -kNan,
                      "Вставка отменена: у объекта guns[0] поле Height не конечное число."},
        NonFiniteCase{"PlaceStillNamedAsAPlace", false, &TXObject::Y, nullptr, kNan,
                      "Вставка отменена: у объекта sprites[0] координаты X, Y, Z не конечные "
                      "числа."},
        NonFiniteCase{"SpeedIsNoSizeOrAngle", false, &TXObject::Speed, nullptr, kInf, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing selected: nothing is copied over what the clipboard holds.
TEST_F(ClipboardTest, NothingSelectedLeavesTheClipboard) {
  SetClipboardText("kept");
  selection().Choose(ObjectKind::Sprite, {});
  Controls(*form).Copy1->trigger();
  Controls(*form).Cut1->trigger();
  Controls(*form).Duplicate1->trigger();
  EXPECT_EQ(ClipboardText(), "kept");
  EXPECT_EQ(level().SpriteSystem.Count, 3);
  EXPECT_EQ(Steps(), 0);
  EXPECT_FALSE(form->statusBar()->currentMessage().isEmpty());
}
}  // namespace
