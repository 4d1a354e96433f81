// Live editing through the track bars, the check box, the combo boxes and the
// number boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "editor_fixture.h"

namespace {

using PropertyTest = EditorTest;

// The designer's choice in a combo box (setting the item alone raises nothing).
void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

TEST_F(PropertyTest, BarsEditTheTemplateWhilePlacingSprites) {
  AddCatalogueImage("a.png", 1, 100, 50);
  ChooseSprite(0);
  Controls(*form).TrackBar1->setValue(300);
  Controls(*form).TrackBar3->setValue(20);
  session().SpriteTemplate.Width = session().SpriteTemplate.Spin = 0;
  Controls(*form).TrackBar2->setValue(90);  // changes the angle only
  EXPECT_EQ(session().SpriteTemplate.Angle, 90);
  EXPECT_EQ(session().SpriteTemplate.Width, 0);
  EXPECT_EQ(session().SpriteTemplate.Spin, 0);
  Controls(*form).TrackBar1->setValue(250);
  EXPECT_FLOAT_EQ(session().SpriteTemplate.Width, 2.5f);
  EXPECT_FLOAT_EQ(session().SpriteTemplate.Height, 1.25f);
  EXPECT_EQ(Controls(*form).LLW->text(), "2.5");
  EXPECT_FALSE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, BarsEditTheSelectedSpriteInSpriteSelection) {
  for (int i = 0; i < 3; ++i) {
    TXObject sprite;
    sprite.Aspect = 0.5f;
    AddSprite(level().SpriteSystem, sprite);
  }
  session().EditorMode = kModeSpriteSelect;
  session().SelectedSprite = 3;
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
  session().SelectedSprite = 1;
  struct Case {
    int32_t mode;
    bool eventsOn;
  };
  const Case cases[] = {
      {kModeNone, true},        {kModeGeneratorPlace, true}, {kModeGeneratorSelect, true},
      {kModeGunPlace, true},    {kModeGunSelect, true},      {kModeSpriteSelect, false},
      {kModeSpritePlace, false}};
  int position = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    session().EditorMode = c.mode;
    form->ControlEventsOn = c.eventsOn;
    Controls(*form).TrackBar1->setValue(++position);
    EXPECT_EQ(level().SpriteSystem.Items[0].Width, 0);
    EXPECT_EQ(session().SpriteTemplate.Width, 0);
  }
}

TEST_F(PropertyTest, CheckBoxStoresRandomXOnTheSelectedGenerator) {
  AddGenerator(level().GeneratorSystem, TGenerator{});
  AddGenerator(level().GeneratorSystem, TGenerator{});
  session().SelectedGenerator = 2;
  Controls(*form).CheckBox1->click();
  EXPECT_TRUE(level().GeneratorSystem.Items[1].RandomX);
  EXPECT_FALSE(level().GeneratorSystem.Items[0].RandomX);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, ComboBoxesActOnlyWhenBothHaveAnItem) {
  FillGeneratorLists();
  AddGenerator(level().GeneratorSystem, TGenerator{});
  session().SelectedGenerator = 1;
  form->ControlEventsOn = false;
  Controls(*form).Edit2->setText("4");
  Controls(*form).Edit3->setText("9");
  form->ControlEventsOn = true;

  Choose(Controls(*form).ComboBox1, 1);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Kind, 0);
  Controls(*form).ComboBox2->setCurrentIndex(2);  // set by the editor: no event
  EXPECT_EQ(level().GeneratorSystem.Items[0].Variant, 0);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, 0);

  Choose(Controls(*form).ComboBox2, 2);
  const TGenerator& edited = level().GeneratorSystem.Items[0];
  EXPECT_EQ(edited.Kind, 1);
  EXPECT_EQ(edited.Variant, 2);
  EXPECT_EQ(edited.Frequency, 4);
  EXPECT_EQ(edited.Quantity, 9);
}

// The box that holds no number keeps its value; the choice is made all the same.
TEST_F(PropertyTest, ComboBoxWithARejectedNumberKeepsKindAndVariant) {
  FillGeneratorLists();
  AddGenerator(level().GeneratorSystem, TGenerator{});
  session().SelectedGenerator = 1;
  form->ControlEventsOn = false;
  Controls(*form).Edit2->setText("6");
  Controls(*form).Edit3->setText("many");
  form->ControlEventsOn = true;
  Controls(*form).ComboBox1->setCurrentIndex(0);
  Choose(Controls(*form).ComboBox2, 7);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Variant, 7);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, 6);
  EXPECT_EQ(level().GeneratorSystem.Items[0].Quantity, 0);
  EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(PropertyTest, NumberBoxesEditTheSelectedGenerator) {
  struct Case {
    const char *frequency, *quantity;
    int32_t storedFrequency, storedQuantity;
  };
  // Each row types into Edit2 last, so the row's two texts are both read; a box
  // that holds no number keeps its value, and no message interrupts the typing.
  const Case cases[] = {
      {"12", "3", 12, 3},
      {"", "3", 1, 3},         // clearing the box to type anew
      {"-0x1F", "x", -31, 2},  // a valid frequency applies when the quantity is none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frequency) + "/" + c.quantity);
    FreshLevelAndSession();
    TGenerator generator;
    generator.Frequency = 1, generator.Quantity = 2;
    AddGenerator(level().GeneratorSystem, generator);
    form->ControlEventsOn = false;
    Controls(*form).Edit3->setText(c.quantity);
    form->ControlEventsOn = true;
    session().SelectedGenerator = 1;
    prompts.errors.clear();
    Controls(*form).Edit2->setText(c.frequency);
    EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, c.storedFrequency);
    EXPECT_EQ(level().GeneratorSystem.Items[0].Quantity, c.storedQuantity);
    EXPECT_TRUE(prompts.errors.empty());
  }
}

TEST_F(PropertyTest, VersionEditMovesTheGunToTheEnd) {
  level().GunSystem.GunTexture = 9;
  for (int i = 1; i <= 5; ++i) {
    TGun gun;
    gun.Y = float(i), gun.Version = 1;
    AddGun(level().GunSystem, gun);
  }
  session().SelectedGun = 3;
  Controls(*form).Edit6->setText("2");
  ASSERT_EQ(level().GunSystem.Count, 5);
  EXPECT_EQ(session().SelectedGun, 5);
  const TGun& edited = level().GunSystem.Items[4];
  EXPECT_EQ(edited.Version, 2);
  EXPECT_FLOAT_EQ(edited.Y, 3);
  EXPECT_EQ(edited.Texture, 9u);
  EXPECT_FLOAT_EQ(edited.Width, kStandardGunWidth);
  EXPECT_FLOAT_EQ(level().GunSystem.Items[2].Y, 5);  // the former gun 5
  EXPECT_EQ(session().GunTemplate.Version, 2);
  EXPECT_TRUE(form->HasUnsavedChanges());
}

TEST_F(PropertyTest, VersionEditWithoutGunsIsUsedByTheNextPlacement) {
  Controls(*form).Edit6->setText("3");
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
  AddGun(level().GunSystem, TGun{});
  session().SelectedGun = 1;
  Controls(*form).Edit6->setText("4x");
  EXPECT_EQ(level().GunSystem.Items[0].Version, 4);
  EXPECT_EQ(session().SelectedGun, 1);
  EXPECT_TRUE(prompts.errors.empty());
}

}  // namespace
