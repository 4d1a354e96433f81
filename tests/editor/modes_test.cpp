// Mode buttons, the gun template, and the readouts of the selected objects.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "editor/number_field.h"
#include "editor_fixture.h"

namespace {

using ModesTest = EditorTest;

TEST_F(ModesTest, ModeButtonsSetTheirMode) {
  struct Case {
    void (TForm1::*press)();
    int32_t mode;
  };
  for (const Case& c : {Case{&TForm1::XiButton2Click, kModeSpriteSelect},
                        Case{&TForm1::XiButton9Click, kModeGeneratorPlace},
                        Case{&TForm1::XiButton7Click, kModeGeneratorSelect},
                        Case{&TForm1::XiButton13Click, kModeGunPlace},
                        Case{&TForm1::XiButton14Click, kModeGunSelect}}) {
    session().EditorMode = kModeNone;
    (form.get()->*c.press)();
    EXPECT_EQ(session().EditorMode, c.mode);
  }
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(ModesTest, SwitchingTabsKeepsTheMode) {
  form->XiButton7Click();
  Controls(*form).PageControl1->setCurrentWidget(Controls(*form).TabSheet1);
  EXPECT_EQ(session().EditorMode, kModeGeneratorSelect);
}

TEST_F(ModesTest, ClicksBeforeAnyModeChangeNothing) {
  ClickViewAt(1, 2);
  EXPECT_EQ(level().SpriteSystem.Count + level().GeneratorSystem.Count + level().GunSystem.Count,
            0);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// The mode button takes the version typed; the size stays the standard one, so a
// gun of any version is placed big enough to see and pick.
TEST_F(ModesTest, GunModeButtonPreparesTheTemplateFromTheVersionBox) {
  struct Case {
    const char* version;
    int32_t expectedVersion;
    bool marked;
  };
  const Case cases[] = {
      {"1", 1, false},     {"2", 2, false},
      {" $10", 16, false}, {"abc", 9, true},  // not applied: the template keeps its version
      {"", 9, true},       {"-2", 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    session().EditorMode = kModeNone;
    session().Template<TGun>().Version = 9;
    prompts.errors.clear();
    Controls(*form).Edit6->setText(QString::fromUtf8(c.version));
    form->XiButton13Click();
    EXPECT_EQ(session().EditorMode, kModeGunPlace);
    EXPECT_EQ(session().Template<TGun>().Version, c.expectedVersion);
    EXPECT_EQ(session().Template<TGun>().Width, kStandardGunWidth);
    EXPECT_EQ(session().Template<TGun>().Height, kStandardGunHeight);
    EXPECT_EQ(NumberFieldMarked(Controls(*form).Edit6), c.marked);
    EXPECT_TRUE(prompts.errors.empty());
  }
}

TEST_F(ModesTest, ShowSelectionWritesTheSelectedObjectsInTheirFormats) {
  TXObject sprite;
  sprite.X = 0.1f, sprite.Y = 2.5f, sprite.Width = 0.57f, sprite.Height = 1.0f;
  AddSprite(level().SpriteSystem, sprite);
  TGenerator generator;
  generator.X = -3, generator.Y = 4.25f, generator.RandomX = true, generator.Kind = 1;
  generator.Variant = 3, generator.Frequency = 12, generator.Quantity = -7;
  AddGenerator(level().GeneratorSystem, generator);
  TGun gun;
  gun.X = 1.5f, gun.Y = 8, gun.Version = 4;
  AddGun(level().GunSystem, gun);
  FillGeneratorLists();
  selection().Current(ObjectKind::Sprite) = selection().Current(ObjectKind::Generator) =
      selection().Current(ObjectKind::Gun) = 1;

  form->ShowSelection();

  EXPECT_EQ(Controls(*form).Edit4->text(), "1");
  EXPECT_EQ(Controls(*form).Label33->text(), "0.1");
  EXPECT_EQ(Controls(*form).Label34->text(), "2.5");
  EXPECT_EQ(Controls(*form).LLW->text(), "0.57");
  EXPECT_EQ(Controls(*form).LLH->text(), "1");
  EXPECT_EQ(Controls(*form).Edit1->text(), "1");
  EXPECT_EQ(Controls(*form).Label9->text(), "-3");
  EXPECT_EQ(Controls(*form).Label10->text(), "4.25");
  EXPECT_TRUE(Controls(*form).CheckBox1->isChecked());
  EXPECT_EQ(Controls(*form).ComboBox1->currentIndex(), 1);
  EXPECT_EQ(Controls(*form).ComboBox2->currentIndex(), 3);
  EXPECT_EQ(Controls(*form).Edit2->text(), "12");
  EXPECT_EQ(Controls(*form).Edit3->text(), "-7");
  EXPECT_EQ(Controls(*form).Edit5->text(), "1");
  EXPECT_EQ(Controls(*form).Label15->text(), "1.5");
  EXPECT_EQ(Controls(*form).Edit6->text(), "4");
  EXPECT_TRUE(form->ControlEventsOn);
  // Writing the boxes ran none of their change handlers' effects.
  EXPECT_EQ(level().GunSystem.Items[0].Version, 4);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

// Writing Edit6 would move the gun to the end of the list if its handler acted.
TEST_F(ModesTest, ShowSelectionDoesNotRunTheVersionHandler) {
  for (int32_t version : {3, 7}) {
    TGun gun;
    gun.Version = version;
    AddGun(level().GunSystem, gun);
  }
  selection().Current(ObjectKind::Gun) = 1;
  form->ShowSelection();
  EXPECT_EQ(Controls(*form).Edit6->text(), "3");
  EXPECT_EQ(level().GunSystem.Items[0].Version, 3);
  EXPECT_EQ(level().GunSystem.Items[1].Version, 7);
  EXPECT_EQ(selection().Current(ObjectKind::Gun), 1);
}

// With no object of a kind selected, its tab shows none and its controls are
// disabled, so no edit can land on another object; while the kind is placed its
// controls stay as they are, for the next object.
TEST_F(ModesTest, KindsWithoutASelectedObjectShowNothing) {
  struct Case {
    const char* what;
    int32_t objects;
    int32_t selection;
  };
  for (const Case& c : {Case{"empty", 0, 0}, Case{"selection 0", 2, 0}, Case{"beyond count", 2, 3},
                        Case{"negative", 2, -1}}) {
    SCOPED_TRACE(c.what);
    FreshLevelAndSession();
    for (int i = 0; i < c.objects; ++i) AddGenerator(level().GeneratorSystem, TGenerator{});
    selection().Current(ObjectKind::Generator) = c.selection;
    Controls(*form).Edit2->setText("e2");
    form->XiButton7Click();
    EXPECT_EQ(Controls(*form).Label9->text(), QString::fromUtf8("—"));
    EXPECT_EQ(Controls(*form).Label10->text(), QString::fromUtf8("—"));
    EXPECT_FALSE(Controls(*form).Edit2->isEnabled());
    EXPECT_FALSE(Controls(*form).CheckBox1->isEnabled());
    EXPECT_EQ(Controls(*form).GeneratorTarget->text(), QString::fromUtf8("Ничего не выбрано"));
    form->XiButton9Click();
    EXPECT_TRUE(Controls(*form).Edit2->isEnabled());
    EXPECT_EQ(Controls(*form).GeneratorTarget->text(), QString::fromUtf8("Для нового объекта"));
    EXPECT_EQ(Controls(*form).Edit2->text(), "e2");
  }
}

}  // namespace
