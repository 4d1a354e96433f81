// What a designer expects of the property controls: setting up the next object
// leaves the selected one alone, the bars follow the selection and change only
// what they show, typed values keep in step with the bars, and a number box that
// holds no number says so without a message box.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <functional>

#include "editor/number_field.h"
#include "editor/readout_text.h"
#include "editor_fixture.h"

namespace {

// Drives the editor's form through its own buttons, bars and text boxes, then compares the level's
// records, the session's templates for new objects and what the controls show. The parameterized
// test runs one control action in a given mode and checks which of the two places took the value,
// the template or the selected record. The other tests put records straight into the level, set
// the selection by its number from 1, and step or type from there. Order matters in them: the mode
// button comes before the control, because the mode decides where a value goes.
class AuthoringTest : public EditorTest {
 protected:
  // Two generators and two guns, the second of each selected, all values zero.
  void SelectSecondGeneratorAndGun() {
    FillGeneratorLists();
    // Only Y differs between the two generators. The guns start at Version 2, so the 7 that
    // TypeVersion enters later shows as a change.
    for (int i = 0; i < 2; ++i) {
      AddGenerator(level().GeneratorSystem, TGenerator{.Y = float(i)});
      AddGun(level().GunSystem, TGun{.Y = float(i), .Version = 2});
    }
    // The selection counts from 1 while Items counts from 0: 2 here means Items[1], the record
    // ControlTargetTest reads back.
    selection().Current(ObjectKind::Generator) = selection().Current(ObjectKind::Gun) = 2;
  }
};

// The designer's choice in a combo box (setting the item alone raises nothing).
void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, so it is sent by hand, and after the index is
  // set, so that a slot reading the box finds the new entry.
  emit box->activated(index);
}

struct ControlCase {
  const char* name;
  // Written straight into the session's EditorMode, without pressing the mode's button.
  int32_t mode;
  std::function<void(TForm1&)> use;
  // The value the control sets, read from a generator or a gun record.
  std::function<int32_t(const TGenerator&, const TGun&)> value;
  // Has to differ from the value both places start with, or the check would pass although the
  // control did nothing.
  int32_t set;
  // True only where the mode places the kind of object the control belongs to. Typing a
  // generator's quantity while guns are being placed still edits the selected generator.
  bool templateChanges;  // else the selected object changes
};

// Googletest finds this by argument lookup and prints the case's name in failures; without it the
// parameter would be dumped as bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlTargetTest : public AuthoringTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(ControlTargetTest, PlacingSetsUpTheNextObjectOtherwiseTheSelectedOneChanges) {
  const ControlCase& c = GetParam();
  SelectSecondGeneratorAndGun();
  session().EditorMode = c.mode;
  // A full copy taken before the control is used, so that a change to any compared part of the
  // level shows, not just one to the selected record.
  const Level before = level();
  const TGenerator generatorTemplate = session().Template<TGenerator>();

  c.use(*form);

  // Both places are read after the action with the same getter; the case then says which of them
  // must hold the new value.
  const int32_t selectedValue =
      c.value(level().GeneratorSystem.Items[1], level().GunSystem.Items[1]);
  const int32_t templateValue =
      c.value(session().Template<TGenerator>(), session().Template<TGun>());
  if (c.templateChanges) {
    EXPECT_TRUE(level() == before) << "the selected object changed";
    EXPECT_FALSE(form->HasUnsavedChanges());
    EXPECT_EQ(templateValue, c.set);
  } else {
    EXPECT_EQ(selectedValue, c.set);
    EXPECT_TRUE(session().Template<TGenerator>() == generatorTemplate);
    EXPECT_TRUE(form->HasUnsavedChanges());
  }
  EXPECT_TRUE(prompts.errors.empty());
}

// Each getter takes both records, though it reads one, so that a single function type fits
// generator and gun cases alike. RandomX is widened to an integer so that a checked box compares
// equal to 1.
const auto kRandomX = [](const TGenerator& g, const TGun&) { return int32_t{g.RandomX}; };
const auto kKind = [](const TGenerator& g, const TGun&) { return g.Kind; };
const auto kVariant = [](const TGenerator& g, const TGun&) { return g.Variant; };
const auto kFrequency = [](const TGenerator& g, const TGun&) { return g.Frequency; };
const auto kQuantity = [](const TGenerator& g, const TGun&) { return g.Quantity; };
const auto kVersion = [](const TGenerator&, const TGun& g) { return g.Version; };

// A click toggles the box, so it gives the expected 1 only when the box starts unchecked.
void CheckRandomX(TForm1& f) { Controls(f).CheckBox1->click(); }
void ChooseKind(TForm1& f) {
  // The other box is put on its first entry without activated, so only the choice in ComboBox1 is
  // announced as the designer's.
  Controls(f).ComboBox2->setCurrentIndex(0);
  Choose(Controls(f).ComboBox1, 1);
}
void ChooseVariant(TForm1& f) {
  Controls(f).ComboBox1->setCurrentIndex(0);
  Choose(Controls(f).ComboBox2, 6);
}
void TypeFrequency(TForm1& f) { EditorTest::Commit(Controls(f).Edit2, "25"); }
void TypeQuantity(TForm1& f) { EditorTest::Commit(Controls(f).Edit3, "40"); }
void TypeVersion(TForm1& f) { EditorTest::Commit(Controls(f).Edit6, "7"); }

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Two of the cases cross the kinds on purpose, placing one kind while editing the
// other, and expect the selected object to change.
INSTANTIATE_TEST_SUITE_P(
    ModeAndControl, ControlTargetTest,
    testing::Values(
        ControlCase{"GeneratorPlacementRandomX", kModeGeneratorPlace, CheckRandomX, kRandomX, 1,
                    true},
        ControlCase{"GeneratorPlacementKind", kModeGeneratorPlace, ChooseKind, kKind, 1, true},
        ControlCase{"GeneratorPlacementVariant", kModeGeneratorPlace, ChooseVariant, kVariant, 6,
                    true},
        ControlCase{"GeneratorPlacementFrequency", kModeGeneratorPlace, TypeFrequency, kFrequency,
                    25, true},
        ControlCase{"GeneratorPlacementQuantity", kModeGeneratorPlace, TypeQuantity, kQuantity, 40,
                    true},
        ControlCase{"GunPlacementVersion", kModeGunPlace, TypeVersion, kVersion, 7, true},
        ControlCase{"GeneratorSelectionRandomX", kModeGeneratorSelect, CheckRandomX, kRandomX, 1,
                    false},
        ControlCase{"GeneratorSelectionKind", kModeGeneratorSelect, ChooseKind, kKind, 1, false},
        ControlCase{"NoModeFrequency", kModeNone, TypeFrequency, kFrequency, 25, false},
        ControlCase{"GunPlacementEditsTheSelectedGenerator", kModeGunPlace, TypeQuantity, kQuantity,
                    40, false},
        ControlCase{"GeneratorPlacementEditsTheSelectedGun", kModeGeneratorPlace, TypeVersion,
                    kVersion, 7, false},
        ControlCase{"GunSelectionVersion", kModeGunSelect, TypeVersion, kVersion, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The next generator gets what the controls set up; the selected one kept its values.
TEST_F(AuthoringTest, PlacedGeneratorTakesWhatWasSetUpForIt) {
  SelectSecondGeneratorAndGun();
  // Enters generator placement before anything is typed; in a selection mode the same two controls
  // would write to generator 2 instead.
  form->XiButton9Click();
  TypeFrequency(*form);
  CheckRandomX(*form);
  ClickViewAt(0.5f, 4);
  // Stops here if the click placed nothing, since the next lines read Items[2].
  ASSERT_EQ(level().GeneratorSystem.Count, 3);
  EXPECT_EQ(level().GeneratorSystem.Items[2].Frequency, 25);
  EXPECT_TRUE(level().GeneratorSystem.Items[2].RandomX);
  EXPECT_EQ(level().GeneratorSystem.Items[1].Frequency, 0);
  EXPECT_FALSE(level().GeneratorSystem.Items[1].RandomX);
}

// Stepping while placing keeps the set-up values in the controls; back in the
// selection mode they show the selected generator again.
TEST_F(AuthoringTest, ControlsShowTheSelectedObjectAgainAfterPlacing) {
  SelectSecondGeneratorAndGun();
  // Set in the record directly, so that 9 can be told from the typed 25 and from generator 2's 0.
  level().GeneratorSystem.Items[0].Frequency = 9;
  form->XiButton9Click();
  TypeFrequency(*form);
  // The selection moves from 2 to 1, yet the box must keep 25, the value meant for the next
  // generator.
  form->XiButton4Click();  // previous: generator 1
  EXPECT_EQ(Controls(*form).Edit2->text(), "25");
  // Back in selection mode the box is filled from Items[0], and the 25 typed for the template must
  // not have reached that record.
  form->XiButton7Click();
  EXPECT_EQ(Controls(*form).Edit2->text(), "9");
  EXPECT_EQ(level().GeneratorSystem.Items[0].Frequency, 9);
}

// Height follows from width at the fixed aspect of 0.5, so a width of 2.5 gives 1.25. Expected
// sprites built here therefore carry the height a size edit must produce.
TXObject SpriteWith(float width, float angle, float spin) {
  TXObject s;
  s.Aspect = 0.5f, s.Width = width, s.Height = width / 2, s.Angle = angle, s.Spin = spin;
  return s;
}

TEST_F(AuthoringTest, BarsFollowTheSelectedSpriteWithoutEditingIt) {
  AddSprite(level().SpriteSystem, SpriteWith(1.5f, 30, 10));
  AddSprite(level().SpriteSystem, SpriteWith(2.5f, 200, 45));
  const Level before = level();
  form->XiButton2Click();
  selection().Current(ObjectKind::Sprite) = 1;
  form->XiButton17Click();  // next: sprite 2
  // The size bar counts hundredths of the width: 2.5 shows as 250. Setting a slider from code
  // emits valueChanged just as dragging does, so the checks below make sure that filling the bars
  // isn't taken for an edit.
  EXPECT_EQ(Controls(*form).TrackBar1->value(), 250);
  EXPECT_EQ(Controls(*form).TrackBar2->value(), 200);
  EXPECT_EQ(Controls(*form).TrackBar3->value(), 45);
  EXPECT_FALSE(form->HasUnsavedChanges());
  form->XiButton16Click();  // previous: sprite 1
  EXPECT_EQ(Controls(*form).TrackBar1->value(), 150);
  EXPECT_EQ(Controls(*form).TrackBar2->value(), 30);
  EXPECT_EQ(Controls(*form).TrackBar3->value(), 10);
  EXPECT_TRUE(level() == before);
  EXPECT_FALSE(form->HasUnsavedChanges());
}

TEST_F(AuthoringTest, EachBarChangesOnlyWhatItShows) {
  struct Case {
    const char* name;
    QSlider* FormControls::*bar;
    int position;
    TXObject expected;
  };
  // Every case starts from width 2.5, angle 200 and spin 45 and replaces one of them. For size,
  // position 300 means width 3 and height 1.5, with angle and spin as before.
  const Case cases[] = {
      {"size", &FormControls::TrackBar1, 300, SpriteWith(3, 200, 45)},
      {"angle", &FormControls::TrackBar2, 90, SpriteWith(2.5f, 90, 45)},
      {"spin", &FormControls::TrackBar3, 5, SpriteWith(2.5f, 200, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLevelAndSession();
    AddSprite(level().SpriteSystem, SpriteWith(1, 0, 0));
    AddSprite(level().SpriteSystem, SpriteWith(2.5f, 200, 45));
    form->XiButton2Click();
    selection().Current(ObjectKind::Sprite) = 1;
    // Stepping from sprite 1 to 2 loads all three bars with the second sprite's values, so the
    // move that follows is the only difference.
    form->XiButton17Click();
    (Controls(*form).*c.bar)->setValue(c.position);
    const TXObject& edited = level().SpriteSystem.Items[1];
    EXPECT_FLOAT_EQ(edited.Width, c.expected.Width);
    EXPECT_FLOAT_EQ(edited.Height, c.expected.Height);
    EXPECT_EQ(edited.Angle, c.expected.Angle);
    EXPECT_EQ(edited.Spin, c.expected.Spin);
    // The neighbour must stay as it was added, which catches an edit applied to the wrong index.
    EXPECT_TRUE(level().SpriteSystem.Items[0] == SpriteWith(1, 0, 0));
  }
}

// A new angle shows at once, not after the spin the view has added so far.
TEST_F(AuthoringTest, AngleEditShowsTheNewAngle) {
  TXObject spinning = SpriteWith(1, 10, 90);
  AddSprite(level().SpriteSystem, spinning);
  // Half a second at 90 degrees per second adds 45 to the angle of 10, hence the 55 expected next.
  level().Step(0, 0.5f);
  ASSERT_FLOAT_EQ(ShownPose(level().SpriteSystem.Items[0]).Angle, 55);
  form->XiButton2Click();
  selection().Current(ObjectKind::Sprite) = 1;
  Controls(*form).TrackBar2->setValue(120);
  // Had the 45 degrees of earlier spin been kept, the sprite would show at 165.
  EXPECT_FLOAT_EQ(ShownPose(level().SpriteSystem.Items[0]).Angle, 120);
}

TEST_F(AuthoringTest, TypedValuesMoveTheBarsAndFollowThem) {
  AddSprite(level().SpriteSystem, SpriteWith(1, 0, 0));
  form->XiButton2Click();
  selection().Current(ObjectKind::Sprite) = 1;
  Controls(*form).AngleSpin->setValue(135);
  EXPECT_EQ(Controls(*form).TrackBar2->value(), 135);
  EXPECT_EQ(level().SpriteSystem.Items[0].Angle, 135);
  Controls(*form).SpinSpin->setValue(12);
  EXPECT_EQ(Controls(*form).TrackBar3->value(), 12);
  // The bar has to land on 257 exactly; a conversion that lost a hundredth to floating point would
  // leave it at 256.
  Controls(*form).SizeSpin->setValue(2.57);
  EXPECT_EQ(Controls(*form).TrackBar1->value(), 257);
  EXPECT_FLOAT_EQ(level().SpriteSystem.Items[0].Width, 2.57f);

  Controls(*form).TrackBar2->setValue(45);
  EXPECT_EQ(Controls(*form).AngleSpin->value(), 45);
  // The opposite direction: 31 hundredths on the bar must read 0.31 in the box.
  Controls(*form).TrackBar1->setValue(31);
  EXPECT_DOUBLE_EQ(Controls(*form).SizeSpin->value(), 0.31);
  // A selection sets the bars and so the typed values.
  AddSprite(level().SpriteSystem, SpriteWith(4, 300, 20));
  form->XiButton17Click();
  EXPECT_DOUBLE_EQ(Controls(*form).SizeSpin->value(), 4);
  EXPECT_EQ(Controls(*form).AngleSpin->value(), 300);
  EXPECT_EQ(Controls(*form).SpinSpin->value(), 20);
}

TEST_F(AuthoringTest, TypedValuesSitBesideTheirBarsOnTheSpritesTab) {
  struct Case {
    QWidget* box;
    QSlider* bar;
  };
  for (const Case& c : {Case{Controls(*form).SizeSpin, Controls(*form).TrackBar1},
                        Case{Controls(*form).AngleSpin, Controls(*form).TrackBar2},
                        Case{Controls(*form).SpinSpin, Controls(*form).TrackBar3}}) {
    EXPECT_EQ(c.box->parentWidget(), Controls(*form).TabSheet1);
    // Positions are relative to the parent widget, so comparing box and bar makes sense only when
    // both sit on the same page.
    EXPECT_GE(c.box->x(), c.bar->geometry().right());
    EXPECT_GE(c.box->y(), c.bar->y());
    EXPECT_LE(c.box->geometry().bottom(), c.bar->geometry().bottom());
  }
  // Shown first because the page gets its final width when the form is laid out.
  form->show();
  // Inside the page, whole.
  for (QWidget* box : {static_cast<QWidget*>(Controls(*form).SizeSpin),
                       static_cast<QWidget*>(Controls(*form).SpinSpin)})
    EXPECT_LE(box->geometry().right(), Controls(*form).TabSheet1->width());
  // Two decimals match the bar's step of one hundredth.
  EXPECT_EQ(Controls(*form).SizeSpin->decimals(), 2);
}

// Typing a number anew passes through texts that are none: each is marked with
// its reason and not applied, without a message box; the number applies at once.
TEST_F(AuthoringTest, NumberBoxesMarkTextThatIsNoNumber) {
  struct Field {
    const char* name;
    QLineEdit* FormControls::*edit;
    std::function<int32_t(const Level&)> value;
  };
  const Field fields[] = {
      {"frequency", &FormControls::Edit2,
       [](const Level& l) { return l.GeneratorSystem.Items[0].Frequency; }},
      {"quantity", &FormControls::Edit3,
       [](const Level& l) { return l.GeneratorSystem.Items[0].Quantity; }},
      {"version", &FormControls::Edit6,
       [](const Level& l) { return l.GunSystem.Items[l.GunSystem.Count - 1].Version; }},
  };
  struct Step {
    const char* text;
    bool marked;
    int32_t value;
  };
  // The steps run in order on one record and the value carries over: 4 survives the empty text and
  // "0.", 12 replaces it and survives "1 2" and "-3", and 0 is accepted as a number like any
  // other.
  const Step steps[] = {{"", true, 4},     {"0.", true, 4},  {"12", false, 12},
                        {"1 2", true, 12}, {"-3", true, 12}, {"0", false, 0}};
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    FreshLevelAndSession();
    AddGenerator(level().GeneratorSystem, TGenerator{.Frequency = 4, .Quantity = 4});
    AddGun(level().GunSystem, TGun{.Version = 4});
    selection().Current(ObjectKind::Generator) = selection().Current(ObjectKind::Gun) = 1;
    QLineEdit* edit = Controls(*form).*field.edit;
    {
      // The starting text is written with control events paused, so it doesn't count as typing;
      // the pause ends with this block, before the first step.
      const ControlEventsPause pause(form->ControlEventsOn);
      edit->setText("4");
    }
    for (const Step& step : steps) {
      SCOPED_TRACE(step.text);
      Commit(edit, step.text);
      EXPECT_EQ(NumberFieldMarked(edit), step.marked);
      // The tooltip carries the reason, so it must be filled exactly while the box is marked.
      EXPECT_EQ(edit->toolTip().isEmpty(), !step.marked);
      EXPECT_EQ(field.value(level()), step.value);
    }
    EXPECT_TRUE(prompts.errors.empty());
    EXPECT_TRUE(prompts.messages.empty());
  }
}

// The editor writing a valid number into a marked box clears the mark.
TEST_F(AuthoringTest, ShowingAGeneratorClearsTheMarks) {
  AddGenerator(level().GeneratorSystem, TGenerator{.Frequency = 3, .Quantity = 5});
  // Setting the text is enough to raise the mark; no Commit is needed.
  Controls(*form).Edit2->setText("x");
  ASSERT_TRUE(NumberFieldMarked(Controls(*form).Edit2));
  selection().Current(ObjectKind::Generator) = 1;
  form->ShowSelection();
  EXPECT_FALSE(NumberFieldMarked(Controls(*form).Edit2));
  EXPECT_EQ(Controls(*form).Edit2->text(), "3");
}

}  // namespace
