// Clicks on the view in every mode, the sprite list, stepping, focus and delete.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "editor_fixture.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";

class PlacementTest : public EditorTest {
 protected:
  // Sprites numbered 1..n at Y = number, each with Width 0.1 x number.
  void AddSprites(int n) {
    // Each value follows from the number, so a test can tell which sprite it got: sprite 2 has
    // Width 0.2, Angle 20, Spin 2 and the file name s2.
    for (int i = 1; i <= n; ++i) {
      const float size = 0.1f * float(i);
      TXObject sprite = SizedSpriteAt(0, float(i), size, size, "s" + std::to_string(i));
      sprite.Angle = float(10 * i), sprite.Spin = float(i);
      AddSprite(level().SpriteSystem, sprite);
    }
  }
  void AddGenerators(int n) {
    for (int i = 1; i <= n; ++i) {
      TGenerator generator;
      // Generator 1 gets Frequency 101, generator 2 gets 102. Quantity keeps its default, which a
      // later test relies on to see that a neighbour was left alone.
      generator.Y = float(i), generator.Frequency = 100 + i, generator.Kind = 1;
      AddGenerator(level().GeneratorSystem, generator);
    }
  }
  void AddGuns(int n) {
    for (int i = 1; i <= n; ++i) {
      TGun gun;
      // Versions start at 11, so gun 3 is version 13 and stays recognisable after a delete has
      // moved it to another number.
      gun.Y = float(i), gun.Version = 10 + i;
      AddGun(level().GunSystem, gun);
    }
  }
};

TEST_F(PlacementTest, ChoosingASpritePreparesTheTemplateFromListAndBars) {
  AddCatalogueImage("a.jpg", 64, 64);
  AddCatalogueImage("b.png", 200, 100);
  session().Template<TXObject>().X = 5,
  session().Template<TXObject>().Speed = 3;  // fields the choice keeps or resets
  // The bars are set before a sprite is chosen, so the choice itself has to read them. Bar 1
  // counts hundredths of the width: 250 becomes 2.5.
  Controls(*form).TrackBar1->setValue(250);
  Controls(*form).TrackBar2->setValue(45);
  Controls(*form).TrackBar3->setValue(30);
  ChooseSprite(1);
  EXPECT_EQ(session().EditorMode, kModeSpritePlace);
  // Choosing starts the position afresh, while Speed, which no bar controls, keeps its 3 further
  // down.
  EXPECT_EQ(session().Template<TXObject>().X, 0);
  EXPECT_EQ(session().Template<TXObject>().CatalogueIndex, 1);
  EXPECT_EQ(session().Template<TXObject>().FileName, "b.png");
  EXPECT_FLOAT_EQ(session().Template<TXObject>().Width, 2.5f);
  // Aspect is the image's height over its width, 100 / 200 = 0.5, and the height follows from it:
  // 2.5 x 0.5 = 1.25.
  EXPECT_FLOAT_EQ(session().Template<TXObject>().Aspect, 0.5f);
  EXPECT_FLOAT_EQ(session().Template<TXObject>().Height, 1.25f);
  EXPECT_EQ(session().Template<TXObject>().Angle, 45);
  EXPECT_EQ(session().Template<TXObject>().Spin, 30);
  EXPECT_EQ(session().Template<TXObject>().Speed, 3);
  EXPECT_EQ(Controls(*form).LLW->text(), "2.5");
  EXPECT_EQ(Controls(*form).LLH->text(), "1.25");
}

TEST_F(PlacementTest, ListReactsToClicksAlsoOnTheSameEntryAndToKeys) {
  AddCatalogueImage("a.jpg", 64, 64);
  AddCatalogueImage("b.png", 64, 64);
  form->show();
  const QPoint first =
      Controls(*form).ListBox1->visualItemRect(Controls(*form).ListBox1->item(0)).center();
  // The second round clicks the entry that is already current. That raises no row change, so the
  // list has to answer the click as well, or the mode would stay at gun selection.
  for (int32_t before : {kModeNone, kModeGunSelect}) {
    session().EditorMode = before;
    QTest::mouseClick(Controls(*form).ListBox1->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(session().EditorMode, kModeSpritePlace);
    EXPECT_EQ(session().Template<TXObject>().CatalogueIndex, 0);
  }
  session().EditorMode = kModeGunSelect;
  // The key moves the row from 0 to 1 without a click, which covers the other way of choosing.
  QTest::keyClick(Controls(*form).ListBox1, Qt::Key_Down);
  EXPECT_EQ(session().EditorMode, kModeSpritePlace);
  EXPECT_EQ(session().Template<TXObject>().CatalogueIndex, 1);
}

TEST_F(PlacementTest, SpritePlacementAddsOneSpriteAtTheCursorPerClick) {
  AddCatalogueImage("a.jpg", 64, 64);
  ChooseSprite(0);
  for (int click = 1; click <= 3; ++click) {
    // The mode is not set again between clicks: placing stays switched on, and each click appends
    // a sprite and selects it.
    ClickViewAt(0.1f * float(click), float(click));
    ASSERT_EQ(level().SpriteSystem.Count, click);
    EXPECT_EQ(selection().Current(ObjectKind::Sprite), click);
    EXPECT_EQ(Controls(*form).Edit4->text(), QString::number(click));
    // Numbers start at 1 and array places at 0, so sprite `click` lies at `click - 1`. The same
    // shift holds throughout these tests.
    EXPECT_FLOAT_EQ(level().SpriteSystem.Items[click - 1].Y, float(click));
    EXPECT_EQ(level().SpriteSystem.Items[click - 1].FileName, "a.jpg");
  }
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(PlacementTest, SpriteSelectionPicksUpAndDropsWithItsValues) {
  AddSprites(3);
  form->XiButton2Click();
  // The third argument is the number of the object under the cursor, as picking would report it; 0
  // stands for nothing hit.
  ClickViewAt(0, 9, 0);  // empty space
  EXPECT_EQ(level().SpriteSystem.Count, 3);
  EXPECT_FALSE(selecting().Grabbing());

  // In a selection mode the first click on an object picks it up and the next click drops it. Here
  // sprite 2 is grabbed, and its Width 0.2 puts bar 1 at 20.
  ClickViewAt(0, 2, 2);
  EXPECT_TRUE(selecting().Grabbing());
  EXPECT_EQ(level().SpriteSystem.Count, 3);  // carried in the level, under its number
  EXPECT_EQ(selection().Current(ObjectKind::Sprite), 2);
  EXPECT_EQ(Controls(*form).TrackBar1->value(), 20);
  EXPECT_EQ(Controls(*form).TrackBar2->value(), 20);
  EXPECT_EQ(Controls(*form).TrackBar3->value(), 2);
  // The bars moved without their handler writing into any sprite.
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[1].Width, 0.2f);
  // Picking up alone is no edit, so the designer is not asked to save after merely taking hold of
  // a sprite.
  EXPECT_FALSE(form->HasUnsavedChanges());
  EXPECT_EQ(Controls(*form).Label34->text(), "2");

  ClickViewAt(0.5f, 7);
  EXPECT_FALSE(selecting().Grabbing());
  ASSERT_EQ(level().SpriteSystem.Count, 3);
  // The drop changes the position and nothing else: the sprite keeps its number, file, size and
  // angles, and the label follows Y from 2 to 7.
  EXPECT_EQ(selection().Current(ObjectKind::Sprite), 2);
  const TXObject& dropped = level().SpriteSystem.Items[1];
  EXPECT_EQ(dropped.FileName, "s2");
  EXPECT_FLOAT_EQ(dropped.X, 0.5f);
  EXPECT_FLOAT_EQ(dropped.Y, 7);
  EXPECT_FLOAT_EQ(dropped.Width, 0.2f);
  EXPECT_EQ(dropped.Angle, 20);
  EXPECT_EQ(dropped.Spin, 2);
  EXPECT_EQ(Controls(*form).Label34->text(), "7");
}

TEST_F(PlacementTest, PickUpSetsTheBarsTruncatedAndClamped) {
  struct Case {
    float width, angle, spin;
    int bar1, bar2, bar3;
  };
  // The bars hold whole numbers, so a fraction is cut off and the result is then kept within the
  // bar's range. Width 12.5 would be position 1250 and stops at 1000; angle 400 stops at 360; spin
  // -5 stops at 0, and 359.99 becomes 359.
  const Case cases[] = {
      {1.0f, 90, 15, 100, 90, 15},
      {0.57f, 10.9f, 0.5f, 56, 10, 0},  // 0.57 as a single is just under 0.57
      {12.5f, 400, -5, 1000, 360, 0},
      {-1, -0.5f, 359.99f, 0, 0, 359},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // A fresh level makes the sprite added below number 1 in every case, which is the number the
    // click picks.
    FreshLevelAndSession();
    TXObject sprite;
    sprite.Width = c.width, sprite.Angle = c.angle, sprite.Spin = c.spin;
    AddSprite(level().SpriteSystem, sprite);
    session().EditorMode = kModeSpriteSelect;
    ClickViewAt(0, 0, 1);
    EXPECT_EQ(Controls(*form).TrackBar1->value(), c.bar1);
    EXPECT_EQ(Controls(*form).TrackBar2->value(), c.bar2);
    EXPECT_EQ(Controls(*form).TrackBar3->value(), c.bar3);
  }
}

// A picked-up object is the selection of its kind, whatever the kind.
TEST_F(PlacementTest, SelectionAfterPickUpIsThePickedObject) {
  struct Case {
    const char* kind;
    int32_t mode;
    int32_t picked;
  };
  const Case cases[] = {
      {"sprite 1 of 3", kModeSpriteSelect, 1},
      {"sprite 3 of 3", kModeSpriteSelect, 3},
      {"generator 2 of 3", kModeGeneratorSelect, 2},
      {"gun 1 of 3", kModeGunSelect, 1},
      {"gun 3 of 3", kModeGunSelect, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    FreshLevelAndSession();
    // All three kinds are filled alike, so a picked number is valid in each list and only the mode
    // decides which kind it means. Taking the number from the wrong list would show up as a wrong
    // `Kind` or selection.
    AddSprites(3);
    AddGenerators(3);
    AddGuns(3);
    session().EditorMode = c.mode;
    ClickViewAt(0, 0, c.picked);
    ASSERT_TRUE(selecting().Grabbing());
    // The selection is looked up by the kind of the carried object, so one check serves sprites,
    // generators and guns.
    EXPECT_EQ(selection().Current(selecting().Carried()->Kind), c.picked);
    EXPECT_EQ(selecting().Carried()->Number, c.picked);
  }
}

TEST_F(PlacementTest, PickedNumbersOutsideTheListPickNothing) {
  AddGuns(2);
  session().EditorMode = kModeGunSelect;
  // With two guns the valid numbers are 1 and 2. Tried here are 0, the first number past the end
  // and a negative one; each would index outside the list if it were taken.
  for (int32_t picked : {0, 3, -1}) {
    ClickViewAt(0, 0, picked);
    EXPECT_FALSE(selecting().Grabbing());
    EXPECT_EQ(level().GunSystem.Count, 2);
  }
}

TEST_F(PlacementTest, GeneratorPlacementTakesTheControlValues) {
  // These template values differ from what is typed into the boxes below, so the second generator
  // shows that a placement reads the controls.
  session().Template<TGenerator>().Frequency = 55, session().Template<TGenerator>().Quantity = 66;
  form->XiButton9Click();
  ClickViewAt(0.2f, 3);  // no item chosen yet: the first kind and variant
  ASSERT_EQ(level().GeneratorSystem.Count, 1);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Kind, 0);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Variant, 0);
  EXPECT_FLOAT_EQ(level().GeneratorSystem.Items[0].Y, 3);

  // Until now the lists were empty and had no current item. That first click had to fall back to 0
  // and 0 and not store a "no item" index.
  FillGeneratorLists();
  Controls(*form).ComboBox1->setCurrentIndex(1);
  Controls(*form).ComboBox2->setCurrentIndex(4);
  Controls(*form).CheckBox1->setChecked(true);
  Commit(Controls(*form).Edit2, "8");
  // A leading $ marks a hexadecimal number, so $10 is stored as 16.
  Commit(Controls(*form).Edit3, "$10");
  ClickViewAt(0, 5);
  ASSERT_EQ(level().GeneratorSystem.Count, 2);
  const TGenerator& placed = level().GeneratorSystem.Items[1];
  EXPECT_TRUE(placed.RandomX);
  EXPECT_EQ(placed.Kind, 1);
  EXPECT_EQ(placed.Variant, 4);
  EXPECT_EQ(placed.Frequency, 8);
  EXPECT_EQ(placed.Quantity, 16);
  EXPECT_EQ(selection().Current(ObjectKind::Generator), 2);
  EXPECT_EQ(Controls(*form).Edit1->text(), "2");
}

// While a number the click needs is not valid, nothing is placed: the status bar
// names the field and says why, with no box to dismiss.
TEST_F(PlacementTest, PlacementWithAnInvalidNumberPlacesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    int32_t mode;
    const char *frequency, *quantity, *version;
    const char* field;  // named in the status bar
  };
  // Each case spoils one box and leaves the other two valid, so the field named in the status bar
  // can only be the one at fault. Fractions, negative numbers and an empty box all count as
  // invalid.
  const Case cases[] = {
      {"frequency 1.5", kModeGeneratorPlace, "1.5", "3", "1", "Частота"},
      {"frequency 0.5", kModeGeneratorPlace, "0.5", "3", "1", "Частота"},
      {"frequency -2", kModeGeneratorPlace, "-2", "3", "1", "Частота"},
      {"quantity empty", kModeGeneratorPlace, "7", "", "1", "Количество"},
      {"version 1.5", kModeGunPlace, "1", "1", "1.5", "Версия пушки"},
      {"version -1", kModeGunPlace, "1", "1", "-1", "Версия пушки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevelAndSession();
    // The recorded boxes are cleared each round, so the two emptiness checks below speak for this
    // case alone.
    prompts = RecordingPrompts{};
    Commit(Controls(*form).Edit2, c.frequency);
    Commit(Controls(*form).Edit3, c.quantity);
    Commit(Controls(*form).Edit6, c.version);
    session().EditorMode = c.mode;
    ClickViewAt(0, 1);
    // The sum covers both kinds, so an object of the wrong kind would be caught too.
    EXPECT_EQ(level().GeneratorSystem.Count + level().GunSystem.Count, 0);
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(prompts.messages.empty());
    const QString status = form->statusBar()->currentMessage();
    EXPECT_TRUE(status.contains(QString::fromUtf8(c.field))) << status.toStdString();
    EXPECT_FALSE(form->HasUnsavedChanges());
  }
}

// While a generator is carried its tab shows and edits it: a value typed then is
// the dropped generator's.
TEST_F(PlacementTest, ValueTypedWhileCarryingIsTheDroppedGenerators) {
  AddGenerators(2);
  form->XiButton7Click();
  // Generator 1 is now carried. The pick-up fills its boxes, which is why Edit2 shows its 101.
  ClickViewAt(0, 1, 1);
  EXPECT_EQ(Controls(*form).Edit2->text(), "101");
  // Committing a value does not end the carry: the next click still drops the generator, now with
  // Quantity 44.
  Commit(Controls(*form).Edit3, "44");
  ClickViewAt(0, 6);
  ASSERT_EQ(level().GeneratorSystem.Count, 2);
  const TGenerator& dropped = level().GeneratorSystem.Items[0];
  EXPECT_EQ(dropped.Quantity, 44);
  EXPECT_EQ(dropped.Frequency, 101);
  EXPECT_FLOAT_EQ(dropped.Y, 6);
  // Generator 2 was neither carried nor selected, so its Quantity is still the default 0.
  EXPECT_EQ(level().GeneratorSystem.Items[1].Quantity, 0);
  EXPECT_EQ(selection().Current(ObjectKind::Generator), 1);
}

// A gun's size does not depend on the clicks before it: every version is placed
// at the standard size.
TEST_F(PlacementTest, GunPlacementTakesTheVersionOfTheBox) {
  struct Case {
    const char* version;
  };
  for (const Case& c : {Case{"1"}, Case{"2"}, Case{"3"}}) {
    SCOPED_TRACE(c.version);
    FreshLevelAndSession();
    // The version is committed before the mode button is pressed. The test after this one also
    // tries the opposite order.
    Commit(Controls(*form).Edit6, c.version);
    form->XiButton13Click();
    ClickViewAt(0, 4);
    ASSERT_EQ(level().GunSystem.Count, 1);
    EXPECT_EQ(level().GunSystem.Items[0].Version, QString(c.version).toInt());
    EXPECT_EQ(level().GunSystem.Items[0].Width, kStandardGunWidth);
    EXPECT_EQ(level().GunSystem.Items[0].Height, kStandardGunHeight);
    EXPECT_EQ(selection().Current(ObjectKind::Gun), 1);
    EXPECT_EQ(Controls(*form).Edit5->text(), "1");
  }
}

// A gun's size depends neither on the order of the clicks nor on how the level
// was opened: every version is placed at the standard size.
TEST_F(PlacementTest, GunSizeDependsNeitherOnClickOrderNorOnHowTheLevelWasOpened) {
  const TempFolder folder;
  const std::string path = folder / "guns.map";
  // A level of an older editor: a version-2 gun stored with no size at all.
  MapContents stored;
  stored.guns.push_back(TGun{.Y = 1, .Version = 2});
  ASSERT_TRUE(SaveMap(path, stored).ok());
  struct Opening {
    const char* name;
    std::function<void()> open;
  };
  const Opening openings[] = {
      {"new", [&] { form->New1Click(); }},
      {"loaded",
       [&] {
         prompts.openChoices.push_back(path);
         form->Load1Click();
       }},
      {"reloaded after an outside change",
       [&] {
         prompts.openChoices.push_back(path);
         form->Load1Click();
         // The file is rewritten while the editor has it open, and the test waits until the new
         // gun shows up in the level. `qWaitFor` keeps the event loop running meanwhile; a plain
         // sleep would hold up the reload.
         stored.guns.push_back(TGun{.Y = 2, .Version = 3});
         ASSERT_TRUE(SaveMap(path, stored).ok());
         ASSERT_TRUE(QTest::qWaitFor([&] { return level().GunSystem.Count == 2; }, 10000));
         // `stored` is shared by all rounds, so the extra gun is taken out again and the file
         // saved once more. Otherwise the next round would load two guns, and its wait for a count
         // of 2 would be over before any reload.
         stored.guns.pop_back();
         ASSERT_TRUE(SaveMap(path, stored).ok());
         ASSERT_TRUE(QTest::qWaitFor([&] { return level().GunSystem.Count == 1; }, 10000));
       }},
  };
  for (const Opening& opening : openings) {
    for (const bool versionFirst : {true, false}) {
      for (const char* version : {"2", "3"}) {
        SCOPED_TRACE(std::string(opening.name) +
                     (versionFirst ? ", version typed first" : ", mode first") + ", version " +
                     version);
        prompts = RecordingPrompts{};
        // The gun placed in the round before leaves the level unsaved, so opening another asks
        // about it. The queued answer throws the change away, and resetting the prompts each round
        // keeps unused answers from piling up.
        prompts.answers.push_back(UnsavedChoice::Discard);
        opening.open();
        if (versionFirst) Commit(Controls(*form).Edit6, version);
        form->XiButton13Click();
        if (!versionFirst) Commit(Controls(*form).Edit6, version);
        ClickViewAt(0.3f, 4);
        // The loaded levels already hold the stored gun, so the placed one is the last in the list
        // and not always the first.
        const TGun& placed = level().GunSystem.Items[level().GunSystem.Count - 1];
        EXPECT_EQ(placed.Version, QString(version).toInt());
        EXPECT_EQ(placed.Width, kStandardGunWidth);
        EXPECT_EQ(placed.Height, kStandardGunHeight);
      }
    }
  }
}

// One row per kind of object, with pointers to the form's handlers and to the box showing the
// selected number, so the tests below run the same steps for all three kinds.
struct KindButtons {
  const char* kind;
  void (TForm1::*previous)();
  void (TForm1::*next)();
  void (TForm1::*focus)();
  void (TForm1::*remove)();
  ObjectKind objectKind;
  QLineEdit* FormControls::*numberBox;
};

// The four handlers share one type, so the compiler accepts them in any order: keep previous,
// next, focus, remove.
const KindButtons kKinds[] = {
    {"sprites", &TForm1::XiButton16Click, &TForm1::XiButton17Click, &TForm1::XiButton18Click,
     &TForm1::XiButton19Click, ObjectKind::Sprite, &FormControls::Edit4},
    {"generators", &TForm1::XiButton4Click, &TForm1::XiButton5Click, &TForm1::XiButton6Click,
     &TForm1::XiButton8Click, ObjectKind::Generator, &FormControls::Edit1},
    {"guns", &TForm1::XiButton11Click, &TForm1::XiButton10Click, &TForm1::XiButton12Click,
     &TForm1::XiButton15Click, ObjectKind::Gun, &FormControls::Edit5},
};

// Stepping wraps round at both ends, so every object can be reached either way.
TEST_F(PlacementTest, SteppingWrapsRoundAndRefreshesTheReadouts) {
  struct Step {
    bool forward;
    int32_t from, to;
  };
  // Each kind has three objects. Stepping back from 1 gives 3 and forward from 3 gives 1. With
  // nothing selected (0), forward starts at 1 and backward at 3. A selection past the end, 5,
  // comes back to the last object and does not go to 4.
  const Step steps[] = {{false, 2, 1}, {false, 1, 3}, {true, 2, 3}, {true, 3, 1},
                        {true, 0, 1},  {false, 0, 3}, {false, 5, 3}};
  for (const KindButtons& k : kKinds) {
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(k.kind) + (s.forward ? " next from " : " previous from ") +
                   std::to_string(s.from));
      FreshLevelAndSession();
      AddSprites(3);
      AddGenerators(3);
      AddGuns(3);
      // `Current` returns a reference, so this sets the selection without refreshing the form. The
      // "stale" text then proves that the step itself rewrites the number box.
      selection().Current(k.objectKind) = s.from;
      (Controls(*form).*(k.numberBox))->setText("stale");
      (form.get()->*(s.forward ? k.next : k.previous))();
      EXPECT_EQ(selection().Current(k.objectKind), s.to);
      EXPECT_EQ((Controls(*form).*(k.numberBox))->text(), QString::number(s.to));
    }
  }
}

TEST_F(PlacementTest, SteppingAnEmptyKindDoesNothing) {
  for (const KindButtons& k : kKinds) {
    SCOPED_TRACE(k.kind);
    // With no objects there is nothing to wrap to, so both directions must leave the selection at
    // 0 and not produce a number such as 1.
    selection().Current(k.objectKind) = 0;
    (form.get()->*k.previous)();
    (form.get()->*k.next)();
    EXPECT_EQ(selection().Current(k.objectKind), 0);
  }
}

TEST_F(PlacementTest, FocusMovesTheCameraToTheSelectedObject) {
  AddSprites(3);
  AddGenerators(3);
  AddGuns(3);
  for (const KindButtons& k : kKinds) {
    SCOPED_TRACE(k.kind);
    // Object 2 lies at X 0, Y 2, so the camera goes there. 0 and 4 lie just outside 1..3 and must
    // leave it at -8, which no object has as its Y.
    for (int32_t current : {2, 0, 4}) {
      camera.CameraY = -8;
      selection().Current(k.objectKind) = current;
      (form.get()->*k.focus)();
      EXPECT_EQ(camera.CameraY, current == 2 ? 2.0f : -8.0f);
      EXPECT_EQ(camera.CameraX, 0);
    }
  }
}

// After a delete the tab shows the new selection, or nothing (its controls
// disabled) when none of the kind is left.
TEST_F(PlacementTest, DeleteRemovesTheSelectedObjectOrSaysItCannot) {
  for (const KindButtons& k : kKinds) {
    SCOPED_TRACE(k.kind);
    FreshLevelAndSession();
    AddSprites(1);
    AddGenerators(1);
    AddGuns(1);
    // The mode is the same for every kind: a tab's delete button acts on its own kind, even while
    // sprites are being selected.
    session().EditorMode = kModeSpriteSelect;
    prompts.messages.clear();
    selection().Current(k.objectKind) = 1;
    // The selection was written directly, so the tab has to be brought up to date before its
    // button is used.
    form->ShowSelection();
    (form.get()->*k.remove)();
    EXPECT_EQ(selection().Current(k.objectKind), 0);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ((Controls(*form).*(k.numberBox))->text(), "0");
    (form.get()->*k.remove)();
    // The second delete finds the selection at 0. It must say so once and remove nothing.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], kCannotDelete);
  }
  // Every round starts on a fresh level and guns come last, so only the sprite and the generator
  // of that last round remain.
  EXPECT_EQ(level().SpriteSystem.Count + level().GeneratorSystem.Count + level().GunSystem.Count,
            2);
  EXPECT_EQ(Controls(*form).Label15->text(), QString::fromUtf8("—"));
  EXPECT_TRUE(Controls(*form).Edit6->isEnabled());  // for the next gun placed
  // The version box stays usable while there are no guns because a placement reads it. Gun
  // selection has no such use for it, so switching to that mode disables it.
  form->XiButton14Click();
  EXPECT_FALSE(Controls(*form).Edit6->isEnabled());  // no gun to select, nothing to change
}

TEST_F(PlacementTest, DeleteSelectsTheNewLastObject) {
  AddGuns(3);
  // Deleting gun 1 of 3 moves the last gun into its place: versions 11, 12, 13 become 13, 12. The
  // selection goes to the new count, 2, and not to the gun that took over number 1.
  selection().Current(ObjectKind::Gun) = 1;
  form->XiButton15Click();
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 2);
  EXPECT_EQ(level().GunSystem.Items[0].Version, 13);  // the last gun took the freed number
  // 5 is past the end of the two guns left, so the delete is refused with a message and the count
  // stays.
  selection().Current(ObjectKind::Gun) = 5;
  form->XiButton15Click();
  EXPECT_EQ(level().GunSystem.Count, 2);
  EXPECT_EQ(prompts.messages.size(), 1u);
}

}  // namespace

// The game reads sprite names as CP1251: an image whose name it cannot hold is
// refused with one message, and the mode and level stay as they were.
TEST_F(PlacementTest, ImageNameOutsideCp1251IsNotPlaced) {
  AddCatalogueImage("\xe6\x98\x9f.png", 64, 64);  // a Chinese character
  const int32_t modeBefore = session().EditorMode;
  // Changing the row counts as choosing the image, the same as a click would.
  Controls(*form).ListBox1->setCurrentRow(0);
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_NE(prompts.errors[0].find("CP1251"), std::string::npos);
  EXPECT_EQ(session().EditorMode, modeBefore);
  // The refusal left the mode alone, so this click has no sprite to place. Had the mode switched
  // anyway, the level would now hold a name the game cannot read.
  ClickViewAt(0.1f, 1.0f);
  EXPECT_EQ(level().SpriteSystem.Count, 0);
}

// A mouse click that moves the list's current entry raises a row change on the
// press and a click on the release: one choice, so one message. Clicking the
// refused entry again is a new choice and says it again.
TEST_F(PlacementTest, ClickOnRefusedImageNameShowsOneMessagePerClick) {
  AddCatalogueImage("ok.png", 64, 64);
  AddCatalogueImage("\xe6\x98\x9f.png", 64, 64);
  form->show();
  // Clicks are aimed at pixel positions, so the window has to be on screen before the entry's
  // rectangle is asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QPoint refused =
      Controls(*form).ListBox1->visualItemRect(Controls(*form).ListBox1->item(1)).center();
  QTest::mouseClick(Controls(*form).ListBox1->viewport(), Qt::LeftButton, {}, refused);
  EXPECT_EQ(prompts.errors.size(), 1u);
  QTest::mouseClick(Controls(*form).ListBox1->viewport(), Qt::LeftButton, {}, refused);
  EXPECT_EQ(prompts.errors.size(), 2u);
}
