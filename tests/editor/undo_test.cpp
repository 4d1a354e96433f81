// Undo and redo of every edit a designer makes, the clean state they share with
// saving, and undo while an object is carried.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "editor/autosave.h"
#include "editor/recovery_store.h"
#include "editor_fixture.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"

namespace {

// The level as the map writer sees it, and the row lists the frame walks.
struct LevelState {
  std::vector<uint8_t> bytes;
  std::vector<std::vector<int32_t>> rows;
  bool operator==(const LevelState&) const = default;
};

template <class System>
void AddRows(const System& system, std::vector<std::vector<int32_t>>& rows) {
  for (int32_t r = 0; r < kRowCount; ++r) {
    std::vector<int32_t> row;
    system.ForEachInRow(r, [&](int32_t i) { row.push_back(i); });
    if (!row.empty()) row.insert(row.begin(), -r - 1);  // tagged with its row
    if (!row.empty()) rows.push_back(row);
  }
}

LevelState StateOf(const Level& level) {
  LevelState state{EncodeMap(level), {}};
  AddRows(level.SpriteSystem, state.rows);
  AddRows(level.GeneratorSystem, state.rows);
  AddRows(level.GunSystem, state.rows);
  return state;
}

class UndoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("rock.png", 32, 64);
    FillGeneratorLists();
    // Four of each kind; 1 and 3 share row 1, 2 and 4 share row 3, so a delete in
    // the middle reorders a row and renumbers the last object.
    const float ys[] = {1.5f, 3.5f, 1.7f, 3.2f};
    for (int i = 0; i < 4; ++i) {
      AddSprite(level().SpriteSystem, SizedSpriteAt(0.1f * i, ys[i], 1, 2, "rock.png"));
      TGenerator generator;
      generator.Y = ys[i], generator.Frequency = 10 + i, generator.Quantity = i;
      AddGenerator(level().GeneratorSystem, generator);
      TGun gun;
      gun.Y = ys[i], gun.Version = 20 + i;
      AddGun(level().GunSystem, gun);
    }
  }
  QString NumberShown(ObjectKind kind) const {
    switch (kind) {
      case ObjectKind::Sprite:
        return Controls(*form).Edit4->text();
      case ObjectKind::Generator:
        return Controls(*form).Edit1->text();
      default:
        return Controls(*form).Edit5->text();
    }
  }
  int32_t Selected(ObjectKind kind) {
    switch (kind) {
      case ObjectKind::Sprite:
        return selection().Current(ObjectKind::Sprite);
      case ObjectKind::Generator:
        return selection().Current(ObjectKind::Generator);
      default:
        return selection().Current(ObjectKind::Gun);
    }
  }
  QWidget* TabOf(ObjectKind kind) const {
    switch (kind) {
      case ObjectKind::Sprite:
        return Controls(*form).TabSheet1;
      case ObjectKind::Generator:
        return Controls(*form).TabSheet2;
      default:
        return Controls(*form).TabSheet3;
    }
  }
  std::string PathOf(const char* name) const { return folder / name; }
  // Save As: a level that has a file already would be saved to it without asking.
  void Save(const char* name) {
    prompts.saveChoices.push_back(PathOf(name));
    form->SaveAs1Click();
  }

  TempFolder folder;
};

// Pick-up of object 2 in the kind's selection mode, and a drop in row 5.
void MoveSecond(TForm1& form, void (TForm1::*selectMode)()) {
  (form.*selectMode)();
  form.Session().Cursor = CursorReadout{TPoint3f{0, 0, 0}, 2};
  form.Panel3Click();
  form.Session().Cursor = CursorReadout{TPoint3f{0.5f, 5.5f, 0}, 0};
  form.FollowCursor();
  form.Panel3Click();
}

// A click on the view at a point of row 6 in the kind's placing mode.
void PlaceAtRowSix(TForm1& form) {
  form.Session().Cursor = CursorReadout{TPoint3f{0.25f, 6.25f, 0}, 0};
  form.FollowCursor();
  form.Panel3Click();
}

struct EditCase {
  const char* name;
  ObjectKind kind;
  const char* undoText;  // what the Edit menu offers after the edit
  void (*edit)(TForm1&);
  int32_t selectedAfterUndo, selectedAfterRedo;
};

const EditCase kEdits[] = {
    {"PlaceSprite", ObjectKind::Sprite, "Undo Place sprite",
     [](TForm1& f) {
       Controls(f).ListBox1->setCurrentRow(0);
       f.ListBox1Click();
       PlaceAtRowSix(f);
     },
     4, 5},
    {"PlaceGenerator", ObjectKind::Generator, "Undo Place generator",
     [](TForm1& f) {
       f.XiButton9Click();
       PlaceAtRowSix(f);
     },
     4, 5},
    {"PlaceGun", ObjectKind::Gun, "Undo Place gun",
     [](TForm1& f) {
       EditorTest::Commit(Controls(f).Edit6, "1");  // the standard look is part of what comes back
       f.XiButton13Click();
       PlaceAtRowSix(f);
     },
     4, 5},
    {"MoveSprite", ObjectKind::Sprite, "Undo Move sprite",
     [](TForm1& f) { MoveSecond(f, &TForm1::XiButton2Click); }, 2, 2},
    {"MoveGenerator", ObjectKind::Generator, "Undo Move generator",
     [](TForm1& f) { MoveSecond(f, &TForm1::XiButton7Click); }, 2, 2},
    {"MoveGun", ObjectKind::Gun, "Undo Move gun",
     [](TForm1& f) { MoveSecond(f, &TForm1::XiButton14Click); }, 2, 2},
    {"DeleteSprite", ObjectKind::Sprite, "Undo Delete sprite",
     [](TForm1& f) {
       f.Selection().Current(ObjectKind::Sprite) = 2;
       f.XiButton19Click();
     },
     2, 3},
    {"DeleteGenerator", ObjectKind::Generator, "Undo Delete generator",
     [](TForm1& f) {
       f.Selection().Current(ObjectKind::Generator) = 2;
       f.XiButton8Click();
     },
     2, 3},
    {"DeleteGun", ObjectKind::Gun, "Undo Delete gun",
     [](TForm1& f) {
       f.Selection().Current(ObjectKind::Gun) = 2;
       f.XiButton15Click();
     },
     2, 3},
    {"TurnSprite", ObjectKind::Sprite, "Undo Turn sprite",
     [](TForm1& f) {
       f.XiButton2Click();
       f.Selection().Current(ObjectKind::Sprite) = 2;
       Controls(f).TrackBar2->setValue(90);
     },
     2, 2},
    {"GeneratorFrequency", ObjectKind::Generator, "Undo Change generator frequency",
     [](TForm1& f) {
       f.Selection().Current(ObjectKind::Generator) = 2;
       EditorTest::Commit(Controls(f).Edit2, "75");
     },
     2, 2},
    {"GunVersion", ObjectKind::Gun, "Undo Change gun version",
     [](TForm1& f) {
       f.Selection().Current(ObjectKind::Gun) = 2;
       EditorTest::Commit(Controls(f).Edit6, "5");  // to the end of the list
     },
     2, 4},
};

class EditUndoTest : public UndoTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditUndoTest, UndoAndRedoRestoreTheLevelAndShowTheObject) {
  const EditCase& c = GetParam();
  const LevelState before = StateOf(level());
  c.edit(*form);
  const LevelState after = StateOf(level());
  ASSERT_FALSE(after == before) << "the edit changed nothing";
  EXPECT_EQ(Controls(*form).Undo1->text(), c.undoText);
  EXPECT_TRUE(form->HasUnsavedChanges());

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    form->Undo1Click();
    EXPECT_TRUE(StateOf(level()) == before);
    EXPECT_EQ(Selected(c.kind), c.selectedAfterUndo);
    EXPECT_EQ(NumberShown(c.kind), QString::number(c.selectedAfterUndo));
    EXPECT_EQ(Controls(*form).PageControl1->currentWidget(), TabOf(c.kind));
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_FALSE(Controls(*form).Undo1->isEnabled());

    form->Redo1Click();
    EXPECT_TRUE(StateOf(level()) == after);
    EXPECT_EQ(Selected(c.kind), c.selectedAfterRedo);
    EXPECT_EQ(NumberShown(c.kind), QString::number(c.selectedAfterRedo));
    EXPECT_TRUE(form->HasUnsavedChanges());
  }
  EXPECT_TRUE(prompts.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, EditUndoTest, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, SliderDragIsOneStepUntilTheSliderIsLetGo) {
  form->XiButton2Click();
  selection().Current(ObjectKind::Sprite) = 3;
  const LevelState before = StateOf(level());
  for (int value : {150, 200, 250}) Controls(*form).TrackBar1->setValue(value);
  const LevelState firstDrag = StateOf(level());
  emit Controls(*form).TrackBar1->sliderReleased();
  for (int value : {300, 350}) Controls(*form).TrackBar1->setValue(value);
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[2].Width, 3.5f);

  form->Undo1Click();
  EXPECT_TRUE(StateOf(level()) == firstDrag);
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[2].Width, 2.5f);
  form->Undo1Click();
  EXPECT_TRUE(StateOf(level()) == before);
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
}

TEST_F(UndoTest, EditsFromAnotherControlOrOfAnotherObjectAreStepsOfTheirOwn) {
  form->XiButton2Click();
  selection().Current(ObjectKind::Sprite) = 1;
  Controls(*form).TrackBar1->setValue(300);
  Controls(*form).TrackBar2->setValue(45);  // another control
  selection().Current(ObjectKind::Sprite) = 2;
  Controls(*form).TrackBar2->setValue(60);  // another object
  int steps = 0;
  while (Controls(*form).Undo1->isEnabled()) {
    form->Undo1Click();
    ++steps;
  }
  EXPECT_EQ(steps, 3);
}

// Typing counts once committed, so a typed number is one step and a half-typed
// text none; a drag back to the start leaves no step.
TEST_F(UndoTest, TypingIsOneStepAndADragBackToTheStartLeavesNone) {
  selection().Current(ObjectKind::Generator) = 2;
  const LevelState before = StateOf(level());
  for (const char* text : {"1", "12", "123"}) Controls(*form).Edit2->setText(text);
  EXPECT_EQ(level().GeneratorSystem.Items[1].Frequency, 11);
  emit Controls(*form).Edit2->editingFinished();
  EXPECT_EQ(level().GeneratorSystem.Items[1].Frequency, 123);
  form->Undo1Click();
  EXPECT_TRUE(StateOf(level()) == before);

  form->XiButton2Click();
  selection().Current(ObjectKind::Sprite) = 1;
  Controls(*form).TrackBar2->setValue(30);
  Controls(*form).TrackBar2->setValue(0);  // the sprite's angle before the drag
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
  EXPECT_FALSE(form->HasUnsavedChanges());
}

TEST_F(UndoTest, ACommittedVersionIsOneStepThatPutsTheGunBack) {
  selection().Current(ObjectKind::Gun) = 1;
  const LevelState before = StateOf(level());
  Controls(*form).Edit6->setText("7");
  Commit(Controls(*form).Edit6, "77");
  EXPECT_EQ(level().GunSystem.Items[3].Version, 77);
  form->Undo1Click();
  EXPECT_TRUE(StateOf(level()) == before);
  form->Redo1Click();
  EXPECT_EQ(level().GunSystem.Items[3].Version, 77);
  EXPECT_EQ(level().GunSystem.Items[0].Version, 23);  // the last gun took its number
}

TEST_F(UndoTest, SavedStateIsCleanAgainAfterUndoingBackToIt) {
  ChooseSprite(0);
  ClickViewAt(0, 7.5f);
  Save("level");
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(Controls(*form).StatusFileName->text(), "level.map");
  EXPECT_EQ(Controls(*form).StatusChanged->text(), "");

  ClickViewAt(0, 8.5f);
  EXPECT_TRUE(form->HasUnsavedChanges());
  EXPECT_EQ(Controls(*form).StatusChanged->text(), "*");
  form->Undo1Click();
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(Controls(*form).StatusChanged->text(), "");
  form->close();  // unchanged: nothing to ask
  EXPECT_EQ(prompts.questionsAsked, 0);

  form->Undo1Click();  // past the save: changed again
  EXPECT_TRUE(form->HasUnsavedChanges());
  form->Redo1Click();
  EXPECT_FALSE(form->HasUnsavedChanges());
}

TEST_F(UndoTest, StatusBarCountsTheObjectsAndNamesAnUntitledLevel) {
  form->LevelDoc().StartAfresh({});
  EXPECT_EQ(Controls(*form).StatusFileName->text(), "untitled");
  EXPECT_EQ(Controls(*form).StatusCounts->text(),
            QString::fromUtf8("Спрайты: 4  Генераторы: 4  Пушки: 4"));
  selection().Current(ObjectKind::Gun) = 1;
  form->XiButton15Click();
  EXPECT_EQ(Controls(*form).StatusCounts->text(),
            QString::fromUtf8("Спрайты: 4  Генераторы: 4  Пушки: 3"));
  form->Undo1Click();
  EXPECT_EQ(Controls(*form).StatusCounts->text(),
            QString::fromUtf8("Спрайты: 4  Генераторы: 4  Пушки: 4"));
}

// While an object is carried, undo puts it back, and that is all it does: a
// pick-up and its put-back leave the level and its history as they were.
TEST_F(UndoTest, UndoWhileCarryingPutsTheObjectBackWhereItWas) {
  selection().Current(ObjectKind::Gun) = 2;
  form->XiButton15Click();  // an earlier step, which must stay
  const LevelState beforePickUp = StateOf(level());
  form->XiButton14Click();
  ClickViewAt(0, 0, 1);
  ASSERT_TRUE(selecting().Grabbing());
  FrameAt(0.4f, 6.5f);  // carried into another row
  EXPECT_TRUE(Controls(*form).Undo1->isEnabled());
  EXPECT_EQ(Controls(*form).Undo1->text(), "Undo Move gun");
  EXPECT_FALSE(Controls(*form).Redo1->isEnabled());

  form->Undo1Click();
  EXPECT_FALSE(selecting().Grabbing());
  EXPECT_TRUE(StateOf(level()) == beforePickUp);
  EXPECT_EQ(Controls(*form).Undo1->text(), "Undo Delete gun");
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 1);
  EXPECT_TRUE(form->HasUnsavedChanges());  // the delete, still there
}

TEST_F(UndoTest, RedoWhileCarryingPutsTheObjectBackUnderItsNumber) {
  form->XiButton7Click();
  ClickViewAt(0, 0, 1);
  ASSERT_TRUE(selecting().Grabbing());
  FrameAt(0.3f, 8.5f);
  EXPECT_FALSE(Controls(*form).Redo1->isEnabled());
  form->Redo1Click();
  EXPECT_FALSE(selecting().Grabbing());
  ASSERT_EQ(level().GeneratorSystem.Count, 4);
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[0].Y, 1.5f);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, 10);
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// Edits made while an object is carried change the carried object, each its own
// step; the object keeps following the cursor, and the move is the last step.
TEST_F(UndoTest, EditsWhileCarryingAreStepsOfTheirOwnBeforeTheMove) {
  const LevelState before = StateOf(level());
  form->XiButton7Click();
  ClickViewAt(0, 3.5f, 2);  // generator 2 carried, grabbed where it is, shown on its tab
  EXPECT_EQ(Controls(*form).Edit2->text(), "11");
  Controls(*form).Edit2->setText("99");
  emit Controls(*form).Edit2->editingFinished();
  FrameAt(0.5f, 9.5f);
  EXPECT_EQ(level().GeneratorSystem.Items[1].Frequency, 99);
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[1].Y, 9.5f);
  ClickViewAt(0.5f, 9.5f);  // the drop
  EXPECT_EQ(Controls(*form).Undo1->text(), "Undo Move generator");
  form->Undo1Click();
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[1].Y, 3.5f);
  EXPECT_EQ(level().GeneratorSystem.Items[1].Frequency, 99);
  form->Undo1Click();
  EXPECT_TRUE(StateOf(level()) == before);
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
}

TEST_F(UndoTest, NewAsksAboutChangesThenEmptiesTheLevelAndItsHistory) {
  selection().Current(ObjectKind::Sprite) = 1;
  form->XiButton19Click();
  form->New1Click();  // the question is cancelled
  EXPECT_EQ(prompts.questionsAsked, 1);
  EXPECT_EQ(level().SpriteSystem.Count, 3);

  prompts.answers.push_back(UnsavedChoice::Discard);
  form->New1Click();
  EXPECT_EQ(level().SpriteSystem.Count + level().GeneratorSystem.Count + level().GunSystem.Count,
            0);
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
  EXPECT_EQ(Controls(*form).StatusFileName->text(), "untitled");
  EXPECT_EQ(form->LevelDoc().FileName(), "");
  // The tabs show the empty level, not the previous level's objects.
  for (const QLabel* readout :
       {Controls(*form).Label33, Controls(*form).Label9, Controls(*form).Label12})
    EXPECT_EQ(readout->text(), QString::fromUtf8("—"));
  for (const QLineEdit* number :
       {Controls(*form).Edit4, Controls(*form).Edit1, Controls(*form).Edit5})
    EXPECT_EQ(number->text(), "0");
}

TEST_F(UndoTest, RecentListsTheLastEightLevelsAndForgetsGoneFiles) {
  for (int i = 1; i <= 9; ++i) Save(("level" + std::to_string(i)).c_str());
  QFile::remove(QFile::decodeName(PathOf("level8.map").c_str()));
  emit Controls(*form).Recent1->aboutToShow();
  QStringList shown;
  for (QAction* item : Controls(*form).Recent1->actions())
    shown.append(QFileInfo(item->text()).fileName());
  EXPECT_EQ(shown, QStringList({"level9.map", "level7.map", "level6.map", "level5.map",
                                "level4.map", "level3.map", "level2.map"}));

  selection().Current(ObjectKind::Sprite) = 1;
  form->XiButton19Click();
  prompts.answers.push_back(UnsavedChoice::Discard);
  Controls(*form).Recent1->actions().back()->trigger();  // level2: saved with four sprites
  EXPECT_EQ(prompts.questionsAsked, 1);
  EXPECT_EQ(level().SpriteSystem.Count, 4);
  EXPECT_EQ(Controls(*form).StatusFileName->text(), "level2.map");
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
}

// Ctrl+Z in a line edit undoes its text while it has any; otherwise the level's.
TEST_F(UndoTest, UndoKeysGoToALineEditOnlyWhileItHasTextToUndo) {
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  selection().Current(ObjectKind::Sprite) = 1;
  selection().Current(ObjectKind::Generator) = 1;  // typed, never committed: it stays as it is
  form->XiButton19Click();
  ASSERT_EQ(level().SpriteSystem.Count, 3);

  Controls(*form).Edit3->setFocus();
  QTest::keyClick(Controls(*form).Edit3, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(level().SpriteSystem.Count, 4);  // nothing typed: the delete was undone

  QTest::keyClicks(Controls(*form).Edit3, "5");
  QTest::keyClick(Controls(*form).Edit3, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Controls(*form).Edit3->text(), "0");  // the typing was undone ...
  EXPECT_EQ(level().SpriteSystem.Count, 4);       // ... and the level left alone
  QTest::keyClick(Controls(*form).Edit3, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Controls(*form).Edit3->text(), "05");
  EXPECT_EQ(level().SpriteSystem.Count, 4);

  // Return commits the number and gives the keys back to the view, where Ctrl+Z
  // is the level's again.
  QTest::keyClick(Controls(*form).Edit3, Qt::Key_Return);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Quantity, 5);
  QTRY_VERIFY(!Controls(*form).Edit3->hasFocus());
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Quantity, 0);
  EXPECT_EQ(level().SpriteSystem.Count, 4);
}

// A delete of many objects through the document, with its undo and redo: the
// level byte for byte and row for row after each step, one step in the history,
// and one change reported for all (one per object froze the window for minutes
// at a million).
struct MassDeleteCase {
  const char* name;
  int32_t every;  // every `every`-th of the 100,000 added objects is deleted
};

class MassDeleteTest : public UndoTest, public ::testing::WithParamInterface<MassDeleteCase> {};

TEST_P(MassDeleteTest, UndoAndRedoGiveTheLevelBackExactly) {
  constexpr int32_t kAdded = 100'000;
  for (int32_t i = 0; i < kAdded; ++i)
    AddSprite(level().SpriteSystem,
              SizedSpriteAt(float(i % 13) * 0.1f, float(i % 9973) + 0.25f, 1, 2, "rock.png"));
  std::vector<int32_t> numbers;
  const int32_t count = level().SpriteSystem.Count;
  for (int32_t n = count - kAdded + 1; n <= count; n += GetParam().every) numbers.push_back(n);
  // Spread out, not sorted: the document orders them.
  std::reverse(numbers.begin() + numbers.size() / 2, numbers.end());

  const LevelState before = StateOf(level());
  Level deletedOneByOne = level();
  std::vector<int32_t> highestFirst = numbers;
  std::sort(highestFirst.rbegin(), highestFirst.rend());
  for (const int32_t n : highestFirst) deletedOneByOne.SpriteSystem.Delete(n);
  const LevelState after = StateOf(deletedOneByOne);

  LevelDocument& document = form->LevelDoc();
  QSignalSpy changes(&document, &LevelDocument::contentChanged);
  const int stepsBefore = document.History().count();
  document.Delete<TXObject>(numbers);
  EXPECT_TRUE(StateOf(level()) == after);
  EXPECT_EQ(document.History().count(), stepsBefore + 1);
  EXPECT_EQ(Controls(*form).Undo1->text(),
            QStringLiteral("Undo Delete %1 sprites").arg(numbers.size()));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    changes.clear();
    form->Undo1Click();
    EXPECT_TRUE(StateOf(level()) == before);
    EXPECT_EQ(changes.count(), 1);
    form->Redo1Click();
    EXPECT_TRUE(StateOf(level()) == after);
  }
}

INSTANTIATE_TEST_SUITE_P(Spreads, MassDeleteTest,
                         ::testing::Values(MassDeleteCase{"Every", 1},
                                           MassDeleteCase{"EveryThird", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Autosave follows the history: an edit leaves a recovery file, and undoing back
// to the saved state removes it, as saving would: nothing is left to recover.
TEST_F(UndoTest, UndoingBackToTheSavedStateRemovesTheRecoveryFile) {
  const QDir recovery(QString::fromStdString(RecoveryStore::DefaultFolder()));
  auto recoveryFiles = [&] { return recovery.entryList({"*.map"}, QDir::Files).size(); };
  ASSERT_EQ(recoveryFiles(), 0);
  form->LevelAutosave().SetDelay(std::chrono::milliseconds(0));
  QSignalSpy written(&form->LevelAutosave(), &Autosave::written);
  ChooseSprite(0);
  ClickViewAt(0, 7.5f);
  ASSERT_TRUE(written.wait(10000)) << "no autosave after an edit";
  EXPECT_EQ(recoveryFiles(), 1);
  form->Undo1Click();
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(recoveryFiles(), 0);
}

// A carried object follows the cursor in the level itself, unrecorded: a recovery
// file written meanwhile holds it where it was picked up, so a crash in the
// middle of a move loses nothing and invents no move.
TEST_F(UndoTest, ARecoveryFileWrittenWhileCarryingHoldsTheCarriedObjectWhereItWas) {
  const QDir recovery(QString::fromStdString(RecoveryStore::DefaultFolder()));
  Autosave& autosave = form->LevelAutosave();
  autosave.SetDelay(std::chrono::milliseconds(0));
  QSignalSpy written(&autosave, &Autosave::written);
  selection().Current(ObjectKind::Gun) = 4;
  form->XiButton15Click();  // an edit, so there is something to keep
  form->XiButton2Click();
  ClickViewAt(0.1f, 3.5f, 2);  // picks up sprite 2 ...
  FrameAt(0.6f, 7.25f);        // ... and carries it away
  ASSERT_TRUE(selecting().Grabbing());
  ASSERT_FLOAT_EQ(level().SpriteSystem.Items[1].Y, 7.25f);
  written.clear();
  autosave.LevelEdited();
  ASSERT_TRUE(QTest::qWaitFor([&] { return written.count() >= 1 && !autosave.busy(); }, 10000))
      << "no autosave while carrying";

  const QStringList files = recovery.entryList({"*.map"}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  QFile file(recovery.filePath(files.front()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  MapContents saved;
  ASSERT_TRUE(ParseMap({reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())},
                       "recovery", saved)
                  .ok());
  ASSERT_EQ(saved.sprites.size(), 4u);
  EXPECT_FLOAT_EQ(saved.sprites[1].Y, 3.5f);  // the carried one, where it was picked up
  EXPECT_FLOAT_EQ(saved.sprites[1].X, 0.1f);
  EXPECT_EQ(saved.guns.size(), 3u);
}
