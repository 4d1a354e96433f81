/*
 * Builds the generator tab and carries values both ways between its controls and the level's
 * generators. ShowSelection writes the current generator into the controls; a change the designer
 * makes goes back one field at a time through EditWithControls. For placing, NextObject reads all
 * the value controls together into a copy of the session's template. The current number comes from
 * the selection, and when no generator has that number the readouts get null and the value
 * controls are left as they are.
 */
#include "editor/panels/generator_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "editor/number_field.h"
#include "editor/object_names.h"
#include "editor/panels/control_factory.h"
#include "editor/readout_text.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"

TabPanel* KindOf<TGenerator>::MakePanel(QTabWidget* pages, const PanelContext& context) {
  return new GeneratorPanel(pages, context);
}

GeneratorPanel::GeneratorPanel(QTabWidget* pages, const PanelContext& context)
    : TabPanel(KindOf<TGenerator>::kKind, pages, context) {
  // The page comes from the TabPanel base, but it is also in the control list, so it needs its
  // pointer set before the naming step below.
  QWidget* tab = TabSheet2 = Page();
  Label9 = MakeLabel(tab, "X", window_layout::Label9);
  Label10 = MakeLabel(tab, "Y", window_layout::Label10);
  GeneratorTarget = MakeTargetLabel(tab);
  XiButton4 = MakeButton(tab, "предыдущий", window_layout::XiButton4);
  Edit1 = MakeEdit(tab, "0", window_layout::Edit1);
  XiButton5 = MakeButton(tab, "следующий", window_layout::XiButton5);
  XiButton6 = MakeButton(tab, "Фокус", window_layout::XiButton6);
  XiButton9 = MakeButton(tab, "Режим создания генератора", window_layout::XiButton9);
  XiButton7 = MakeButton(tab, "Выбор генератора", window_layout::XiButton7);
  XiButton8 = MakeButton(tab, "Удалить", window_layout::XiButton8);
  CheckBox1 = Place(new QCheckBox(QString::fromUtf8("Рендом по X"), tab), window_layout::CheckBox1);
  ComboBox1 = Place(new QComboBox(tab), window_layout::ComboBox1);
  ComboBox2 = Place(new QComboBox(tab), window_layout::ComboBox2);
  Label13 = MakeLabel(tab, "Частота в секуду", window_layout::Label13);
  Label14 = MakeLabel(tab, "Количество", window_layout::Label14);
  Edit2 = MakeEdit(tab, "0", window_layout::Edit2);
  Edit3 = MakeEdit(tab, "0", window_layout::Edit3);
// Has to come after all the controls are made, because the macro calls through each pointer in the
// list and a null one would crash. The object name is the member's own name: Edit1 is named
// "Edit1".
#define GENERATOR_PANEL_NAME_CONTROL(Type, Name) Name->setObjectName(QStringLiteral(#Name));
  GENERATOR_PANEL_CONTROLS(GENERATOR_PANEL_NAME_CONTROL)
#undef GENERATOR_PANEL_NAME_CONTROL
}

std::vector<TabPanel::Field> GeneratorPanel::Fields() const {
  // Edit1 holds the number of the current generator, while Edit2 and Edit3 hold values stored in
  // it, hence the different roles.
  return {{Edit1, Field::Role::Number}, {Edit2, Field::Role::Value}, {Edit3, Field::Role::Value}};
}

void GeneratorPanel::FillLists(const QStringList& kinds, const QStringList& variants) {
  // A list shows its first entry, which is what a new generator gets.
  ComboBox1->addItems(kinds);
  // Entries are appended, not replaced, so a second call would leave both sets in the lists. The
  // loop below touches just a list that has entries and shows none; an existing choice stays.
  ComboBox2->addItems(variants);
  for (QComboBox* box : {ComboBox1, ComboBox2})
    if (box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
}

// Copied: writing the controls must not read a record that moves under it.
void GeneratorPanel::ShowSelection() {
  const int32_t number = selection().Current(Kind());
  const TGenerator* found = FindObject(level().GeneratorSystem, number);
  const TGenerator generator = found ? *found : TGenerator{};
  Edit1->setText(IntText(number));
  // The addresses are those of the local copy, so they hold only for this call. Null stands for a
  // number that names no generator.
  ShowPlace(Label9, Label10, GeneratorTarget, found ? &generator.X : nullptr,
            found ? &generator.Y : nullptr);
  // While the controls serve the template, the value controls keep what the designer set for the
  // next generator; only the number and place readouts above follow the selection.
  if (Target() == ControlTarget::Selected && found) {
    CheckBox1->setChecked(generator.RandomX);
    ShowChosenValue(ComboBox1, generator.Kind, UnknownListValueText(generator.Kind));
    ShowChosenValue(ComboBox2, generator.Variant, UnknownListValueText(generator.Variant));
    Edit2->setText(IntText(generator.Frequency));
    Edit3->setText(IntText(generator.Quantity));
  }
  // Runs in both cases, since whether the controls can be used also depends on whether a generator
  // was found.
  for (QWidget* control :
       std::initializer_list<QWidget*>{CheckBox1, ComboBox1, ComboBox2, Edit2, Edit3})
    control->setEnabled(ControlsUsable(found != nullptr));
}

// The object is placed with exactly what the tab shows; while a number the tab
// shows is not valid, nothing is placed.
std::optional<PlaceTool::Placed> GeneratorPanel::NextObject() {
  // Both boxes are read before either result is judged. If both are invalid, frequency is the one
  // reported, with its own label.
  const auto frequency = ReadNumberField(Edit2, 0);
  const auto quantity = ReadNumberField(Edit3, 0);
  if (!frequency || !quantity) {
    RefuseClick(!frequency ? Edit2 : Edit3, !frequency ? Label13 : Label14);
    return std::nullopt;
  }
  // A copy, so the template itself stays unchanged; fields the tab has no control for keep the
  // template's values.
  TGenerator generator = session().Template<TGenerator>();
  generator.RandomX = CheckBox1->isChecked();
  // A list showing nothing (a generator's unknown number shown before) gives
  // the first entry, as it does once the lists are filled.
  generator.Kind = std::max(ChosenValue(ComboBox1), 0);
  generator.Variant = std::max(ChosenValue(ComboBox2), 0);
  generator.Frequency = *frequency;
  generator.Quantity = *quantity;
  return generator;
}

void GeneratorPanel::RandomXChanged() {
  if (!EventsOn()) return;
  EditWithControls<TGenerator>(
      CheckBox1, [this](TGenerator& generator) { generator.RandomX = CheckBox1->isChecked(); });
}

void GeneratorPanel::ListChosen(const QComboBox* box) {
  // An index of -1 means the list shows no entry, so there is no value to write.
  if (box == nullptr || box->currentIndex() < 0) return;
  const int32_t value = ChosenValue(box);
  EditWithControls<TGenerator>(box, [&](TGenerator& generator) {
    (box == ComboBox1 ? generator.Kind : generator.Variant) = value;
  });
}

void GeneratorPanel::NumberCommitted(QLineEdit* edit) {
  // Only the two value boxes are handled here; without this test the number box Edit1 would be
  // written into Quantity by the choice below.
  if (edit != Edit2 && edit != Edit3) return;
  const auto number = ReadNumberField(edit, 0);
  // The text is read before events are checked, so an invalid number or paused events both end
  // here with the generators unchanged.
  if (!number || !EventsOn()) return;
  EditWithControls<TGenerator>(edit, [&](TGenerator& generator) {
    (edit == Edit2 ? generator.Frequency : generator.Quantity) = *number;
  });
}
