// Live editing through the track bars, the check box, the combo boxes and the
// number boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <functional>
#include <limits>

#include "editor/readout_text.h"
#include "editor_fixture.h"

namespace {

using PropertyTest = EditorTest;

// The designer's choice in a combo box (setting the item alone raises nothing).
void Choose(QComboBox* box, int index) {
  // Qt emits `activated` only when the user picks an entry. A test that sets the index has to emit
  // it too, or the form's handler would not run.
  box->setCurrentIndex(index);
  emit box->activated(index);
}

TEST_F(PropertyTest, BarsEditTheTemplateWhilePlacingSprites) {
  AddCatalogueImage("a.png", 100, 50);
  ChooseSprite(0);
  Controls(*form).TrackBar1->setValue(300);
  Controls(*form).TrackBar3->setValue(20);
  // Width and Spin are zeroed without the form knowing, while their bars still stand at 300 and
  // 20. If moving the angle bar wrote all three values, 3 and 20 would come back and the checks
  // below would fail.
  session().Template<TXObject>().Width = session().Template<TXObject>().Spin = 0;
  Controls(*form).TrackBar2->setValue(90);  // changes the angle only
  EXPECT_EQ(session().Template<TXObject>().Angle, 90);
  EXPECT_EQ(session().Template<TXObject>().Width, 0);
  EXPECT_EQ(session().Template<TXObject>().Spin, 0);
  Controls(*form).TrackBar1->setValue(250);
  EXPECT_FLOAT_EQ(session().Template<TXObject>().Width, 2.5f);
  // The image is 100 by 50, so its aspect is 0.5 and the height follows the width: 2.5 x 0.5 =
  // 1.25.
  EXPECT_FLOAT_EQ(session().Template<TXObject>().Height, 1.25f);
  EXPECT_EQ(Controls(*form).LLW->text(), "2.5");
  // The template is not part of the level, so preparing it leaves nothing to save.
  EXPECT_FALSE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, BarsEditTheSelectedSpriteInSpriteSelection) {
  for (int i = 0; i < 3; ++i) {
    TXObject sprite;
    sprite.Aspect = 0.5f;
    AddSprite(level().SpriteSystem, sprite);
  }
  session().EditorMode = kModeSpriteSelect;
  // Sprite 3 is `Items[2]`; the two others have the same values, so a write to the wrong place
  // would show in them.
  selection().Current(ObjectKind::Sprite) = 3;
  Controls(*form).TrackBar1->setValue(250);
  const TXObject& edited = level().SpriteSystem.Items[2];
  EXPECT_FLOAT_EQ(edited.Width, 2.5f);
  EXPECT_FLOAT_EQ(edited.Height, 1.25f);
  EXPECT_EQ(Controls(*form).LLW->text(), "2.5");
  EXPECT_EQ(Controls(*form).LLH->text(), "1.25");
  EXPECT_EQ(level().SpriteSystem.Items[0].Width, 0);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, BarsChangeNothingInOtherModesOrWhileSwitchedOff) {
  TXObject sprite;
  sprite.Aspect = 1;
  AddSprite(level().SpriteSystem, sprite);
  selection().Current(ObjectKind::Sprite) = 1;
  struct Case {
    int32_t mode;
    bool eventsOn;
  };
  // The first five cases are modes in which the bars belong to no sprite. The last two are the
  // modes in which they do edit, but with the control events switched off.
  const Case cases[] = {
      {kModeNone, true},        {kModeGeneratorPlace, true}, {kModeGeneratorSelect, true},
      {kModeGunPlace, true},    {kModeGunSelect, true},      {kModeSpriteSelect, false},
      {kModeSpritePlace, false}};
  int position = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    session().EditorMode = c.mode;
    form->ControlEventsOn = c.eventsOn;
    // A slider reports a change only when its value really moves, so the position goes up by one
    // each round. Setting the same number again would pass without testing anything.
    Controls(*form).TrackBar1->setValue(++position);
    EXPECT_EQ(level().SpriteSystem.Items[0].Width, 0);
    EXPECT_EQ(session().Template<TXObject>().Width, 0);
  }
}

TEST_F(PropertyTest, CheckBoxStoresRandomXOnTheSelectedGenerator) {
  AddGenerator(level().GeneratorSystem, TGenerator{});
  AddGenerator(level().GeneratorSystem, TGenerator{});
  selection().Current(ObjectKind::Generator) = 2;
  // `click()` acts as the user does and raises the clicked signal, which setting the check mark
  // from code would not.
  Controls(*form).CheckBox1->click();
  EXPECT_TRUE(level().GeneratorSystem.Items[1].RandomX);
  EXPECT_FALSE(level().GeneratorSystem.Items[0].RandomX);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

// Each control writes its own field and nothing else: a stale value in another
// control never reaches the generator.
TEST_F(PropertyTest, EachGeneratorControlWritesOnlyItsOwnField) {
  struct Case {
    const char* name;
    std::function<void(TForm1&)> use;
    TGenerator expected;
  };
  const TGenerator start{.RandomX = false, .Kind = 0, .Variant = 3, .Frequency = 8, .Quantity = 7};
  // Builds the expected generator from `start` with one field changed, so comparing whole
  // generators also catches a write to any other field.
  const auto with = [&](auto change) {
    TGenerator g = start;
    change(g);
    return g;
  };
  const Case cases[] = {
      {"kind", [](TForm1& f) { Choose(Controls(f).ComboBox1, 1); },
       with([](TGenerator& g) { g.Kind = 1; })},
      {"variant", [](TForm1& f) { Choose(Controls(f).ComboBox2, 6); },
       with([](TGenerator& g) { g.Variant = 6; })},
      {"frequency", [](TForm1& f) { Commit(Controls(f).Edit2, "12"); },
       with([](TGenerator& g) { g.Frequency = 12; })},
      {"quantity", [](TForm1& f) { Commit(Controls(f).Edit3, "77"); },
       with([](TGenerator& g) { g.Quantity = 77; })},
      {"random X", [](TForm1& f) { Controls(f).CheckBox1->click(); },
       with([](TGenerator& g) { g.RandomX = true; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevelAndSession();
    FillGeneratorLists();
    AddGenerator(level().GeneratorSystem, start);
    selection().Current(ObjectKind::Generator) = 1;
    form->ShowSelection();
    {
      // Stale texts in the other boxes, as a half-finished edit leaves them.
      const ControlEventsPause pause(form->ControlEventsOn);
      if (std::string(c.name) != "frequency") Controls(*form).Edit2->setText("999");
      if (std::string(c.name) != "quantity") Controls(*form).Edit3->setText("x");
    }
    c.use(*form);
    EXPECT_TRUE(level().GeneratorSystem.Items[0] == c.expected);
    // One use of a control is one entry in the history, so a single undo takes it back.
    EXPECT_EQ(form->LevelDoc().History().count(), 1);
  }
}

// A number typed into a box counts once committed, never while half-typed; a
// committed text that is no valid number is marked and changes nothing.
TEST_F(PropertyTest, NumberBoxesEditTheSelectedGeneratorWhenCommitted) {
  struct Case {
    const char* frequency;
    int32_t storedFrequency;
  };
  // The generator starts at Frequency 1, so a stored 1 means the text was refused. Hexadecimal is
  // accepted: 0x1F is 31.
  const Case cases[] = {
      {"12", 12},
      {"", 1},
      {"-0x1F", 1},  // negative: no frequency a designer can mean
      {"0x1F", 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    FreshLevelAndSession();
    TGenerator generator;
    generator.Frequency = 1, generator.Quantity = 2;
    AddGenerator(level().GeneratorSystem, generator);
    selection().Current(ObjectKind::Generator) = 1;
    prompts.errors.clear();
    Controls(*form).Edit2->setText(c.frequency);
    EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, 1);  // typed, not committed
    // `setText` does not emit this signal, so the test can look at the half-typed state first and
    // then commit by hand.
    emit Controls(*form).Edit2->editingFinished();
    EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, c.storedFrequency);
    EXPECT_EQ(level().GeneratorSystem.Items[0].Quantity, 2);
    EXPECT_TRUE(prompts.errors.empty());
  }
}

// A generator loaded with a kind or variant outside the lists shows the stored
// number as an extra entry, and keeps it unless the designer chooses another.
TEST_F(PropertyTest, UnknownKindAndVariantAreShownAndKept) {
  FillGeneratorLists();
  AddGenerator(level().GeneratorSystem, TGenerator{.Kind = 7, .Variant = -3, .Frequency = 2});
  AddGenerator(level().GeneratorSystem, TGenerator{.Kind = 1, .Variant = 2});
  selection().Current(ObjectKind::Generator) = 1;
  form->ShowSelection();
  // The lists count from 1 and the stored numbers from 0: kind 7 is shown as 8 and variant -3 as
  // -2.
  EXPECT_EQ(Controls(*form).ComboBox1->currentText(), QString::fromUtf8("8 (неизвестный)"));
  EXPECT_EQ(Controls(*form).ComboBox2->currentText(), QString::fromUtf8("-2 (неизвестный)"));
  // Editing another field must not write back what the two boxes show, or the unknown numbers
  // would be lost.
  Commit(Controls(*form).Edit2, "5");
  EXPECT_EQ(level().GeneratorSystem.Items[0].Kind, 7);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Variant, -3);
  Choose(Controls(*form).ComboBox1, 0);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Kind, 0);
  // Choosing a known kind gives up only the unknown kind; the variant stays unknown until it is
  // chosen itself.
  EXPECT_EQ(level().GeneratorSystem.Items[0].Variant, -3);

  selection().Current(ObjectKind::Generator) = 2;  // a known pair: the extra entries go
  form->ShowSelection();
  EXPECT_EQ(Controls(*form).ComboBox1->count(), 2);
  EXPECT_EQ(Controls(*form).ComboBox2->count(), 10);
  EXPECT_EQ(Controls(*form).ComboBox2->currentIndex(), 2);
}

// Showing an object is never an edit, also when its floats are NaN.
TEST_F(PropertyTest, SteppingOntoANanGeneratorRecordsNothing) {
  FillGeneratorLists();
  // NaN is not equal even to itself, so a plain comparison of the generator before and after would
  // see a change where there is none.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddGenerator(level().GeneratorSystem, TGenerator{.X = nan, .Y = 1, .RandomX = true});
  // The two generators also differ in RandomX and Kind, so every step really moves the check box
  // and the list, and their handlers get the chance to record an edit by mistake.
  AddGenerator(level().GeneratorSystem, TGenerator{.X = 0.5f, .Y = nan, .Kind = 1});
  session().EditorMode = kModeGeneratorSelect;
  for (int i = 0; i < 4; ++i) {
    form->XiButton4Click();
    form->XiButton5Click();
  }
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, VersionEditMovesTheGunToTheEnd) {
  for (int i = 1; i <= 5; ++i) {
    TGun gun;
    gun.Y = float(i), gun.Version = 1;
    AddGun(level().GunSystem, gun);
  }
  selection().Current(ObjectKind::Gun) = 3;
  // A new version takes the gun out and adds it again at the end. Gun 5 fills the freed number 3,
  // the edited gun becomes number 5, and the selection follows it, so further edits reach the same
  // gun.
  Commit(Controls(*form).Edit6, "2");
  ASSERT_EQ(level().GunSystem.Count, 5);
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 5);
  const TGun& edited = level().GunSystem.Items[4];
  EXPECT_EQ(edited.Version, 2);
  EXPECT_FLOAT_EQ(edited.Y, 3);
  EXPECT_FLOAT_EQ(edited.Width, kStandardGunWidth);
  EXPECT_FLOAT_EQ(level().GunSystem.Items[2].Y, 5);  // the former gun 5
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, VersionEditWithoutGunsIsUsedByTheNextPlacement) {
  // With no gun to edit, the committed version only stays in the box: no level change, nothing to
  // save. The placement below then reads it from there.
  Commit(Controls(*form).Edit6, "3");
  EXPECT_EQ(level().GunSystem.Count, 0);
  EXPECT_FALSE(form->HasUnsavedChanges());
  session().EditorMode = kModeGunPlace;
  ClickViewAt(0, 1);
  ASSERT_EQ(level().GunSystem.Count, 1);
  EXPECT_EQ(level().GunSystem.Items[0].Version, 3);
}

TEST_F(PropertyTest, RejectedVersionChangesNothing) {
  TGun gun;
  gun.Version = 4;
  AddGun(level().GunSystem, gun);
  // The second gun makes a wrongly accepted edit visible: gun 1 would move behind it and the
  // selection would become 2.
  AddGun(level().GunSystem, TGun{});
  selection().Current(ObjectKind::Gun) = 1;
  // The text starts with a valid number, the very one stored. It has to be refused as a whole and
  // not read as 4 up to the x.
  Commit(Controls(*form).Edit6, "4x");
  EXPECT_EQ(level().GunSystem.Items[0].Version, 4);
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 1);
  EXPECT_TRUE(prompts.errors.empty());
}

}  // namespace
