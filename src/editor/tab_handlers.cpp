// The described tabs' handlers: each control of a tab reaches its panel
// (editor/panels/), guarded; and the connections from the controls to them.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>

#include "editor/busy_operation.h"
#include "editor/catalogue_list.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/objects_panel.h"
#include "editor/panels/generator_panel.h"
#include "editor/panels/gun_panel.h"
#include "editor/panels/sprite_panel.h"
#include "editor/xi_button.h"

// The row is made current before the handler runs, because ListBox1Click is passed no row and
// leaves the panel to find out which image is meant. Choosing from code thus takes the same path
// as choosing in the tab.
void TForm1::ChooseCatalogueImage(int row) {
  PanelFor<TXObject>().ListBox1->setCurrentRow(row);
  ListBox1Click();
}

void TForm1::SetCatalogue(const std::vector<std::string>& names,
                          const std::vector<QImage>& thumbnails) {
  FillCatalogueList(PanelFor<TXObject>().ListBox1, names, thumbnails);
}

// The same two lists go to three holders: the generator panel, the copy in namingLists_ and the
// objects dock. Updating one alone would leave the others with the earlier names.
void TForm1::FillGeneratorLists(const QStringList& kinds, const QStringList& variants) {
  PanelFor<TGenerator>().FillLists(kinds, variants);
  namingLists_ = {kinds, variants};
  ObjectsDock->SetGeneratorLists(kinds, variants);
}

void TForm1::ShowSelectedSpriteNumber() { PanelFor<TXObject>().ShowCurrentNumber(); }

// Takes a TabPanel method without arguments by pointer, so one guarded wrapper serves several
// actions. A virtual method called through the pointer still runs the panel's own override.
void TForm1::OnTab(TabPanel* panel, void (TabPanel::*act)()) {
  Guarded([&] { (panel->*act)(); });
}

// Separate from OnTab because Step needs an argument: -1 goes to the previous object, +1 to the
// next.
void TForm1::StepOnTab(TabPanel* panel, int32_t step) {
  Guarded([&] { panel->Step(step); });
}

void TForm1::DeleteOnTab(TabPanel* panel) {
  Guarded([&] {
    // Named, so it lives until the lambda ends and spans the whole deletion; an unnamed temporary
    // would be gone before DeleteCurrent started.
    const BusyOperation busy(StatusBar1, level_);
    panel->DeleteCurrent();
  });
}

void TForm1::XiButton16Click() { StepOnTab(&PanelFor<TXObject>(), -1); }

void TForm1::XiButton17Click() { StepOnTab(&PanelFor<TXObject>(), +1); }

void TForm1::XiButton18Click() { OnTab(&PanelFor<TXObject>(), &TabPanel::Focus); }

void TForm1::XiButton19Click() { DeleteOnTab(&PanelFor<TXObject>()); }

void TForm1::XiButton4Click() { StepOnTab(&PanelFor<TGenerator>(), -1); }

void TForm1::XiButton5Click() { StepOnTab(&PanelFor<TGenerator>(), +1); }

void TForm1::XiButton6Click() { OnTab(&PanelFor<TGenerator>(), &TabPanel::Focus); }

void TForm1::XiButton8Click() { DeleteOnTab(&PanelFor<TGenerator>()); }

// The numbers run against the direction here: XiButton11 steps back and XiButton10 forward, while
// for generators 4 steps back and 5 forward.
void TForm1::XiButton11Click() { StepOnTab(&PanelFor<TGun>(), -1); }

void TForm1::XiButton10Click() { StepOnTab(&PanelFor<TGun>(), +1); }

void TForm1::XiButton12Click() { OnTab(&PanelFor<TGun>(), &TabPanel::Focus); }

void TForm1::XiButton15Click() { DeleteOnTab(&PanelFor<TGun>()); }

void TForm1::ListBox1Click() {
  Guarded([this] { PanelFor<TXObject>().ChooseListedImage(); });
}

void TForm1::TrackBar1Change() {
  Guarded([this] { PanelFor<TXObject>().SizeBarMoved(); });
}

void TForm1::TrackBar2Change() {
  Guarded([this] { PanelFor<TXObject>().AngleBarMoved(); });
}

void TForm1::TrackBar3Change() {
  Guarded([this] { PanelFor<TXObject>().SpinBarMoved(); });
}

void TForm1::CheckBox1Click() {
  Guarded([this] { PanelFor<TGenerator>().RandomXChanged(); });
}

// Serves both ComboBox1 and ComboBox2, and sender() tells which. It is known only while a signal's
// call is running; called directly from code, the slot would pass the panel a null box.
void TForm1::ComboBox1Change() {
  Guarded([this] { PanelFor<TGenerator>().ListChosen(qobject_cast<const QComboBox*>(sender())); });
}

// Shared by Edit2 and Edit3 and told apart by sender(), with the same condition as
// ComboBox1Change.
void TForm1::Edit2Change() {
  Guarded([this] { PanelFor<TGenerator>().NumberCommitted(qobject_cast<QLineEdit*>(sender())); });
}

void TForm1::Edit6Change() {
  Guarded([this] { PanelFor<TGun>().VersionCommitted(); });
}

// Must run once, after the panels and the form's own buttons exist. Qt keeps duplicate
// connections, so a second run would call each handler twice and one click on XiButton17 would
// step two objects.
void TForm1::ConnectTabs() {
  SpritePanel& sp = PanelFor<TXObject>();
  GeneratorPanel& ge = PanelFor<TGenerator>();
  GunPanel& gu = PanelFor<TGun>();
  const std::pair<TXiButton*, void (TForm1::*)()> clicks[] = {
      {sp.XiButton2, &TForm1::XiButton2Click},   {ge.XiButton9, &TForm1::XiButton9Click},
      {ge.XiButton7, &TForm1::XiButton7Click},   {gu.XiButton13, &TForm1::XiButton13Click},
      {gu.XiButton14, &TForm1::XiButton14Click}, {sp.XiButton16, &TForm1::XiButton16Click},
      {sp.XiButton17, &TForm1::XiButton17Click}, {sp.XiButton18, &TForm1::XiButton18Click},
      {sp.XiButton19, &TForm1::XiButton19Click}, {ge.XiButton4, &TForm1::XiButton4Click},
      {ge.XiButton5, &TForm1::XiButton5Click},   {ge.XiButton6, &TForm1::XiButton6Click},
      {ge.XiButton8, &TForm1::XiButton8Click},   {gu.XiButton11, &TForm1::XiButton11Click},
      {gu.XiButton10, &TForm1::XiButton10Click}, {gu.XiButton12, &TForm1::XiButton12Click},
      {gu.XiButton15, &TForm1::XiButton15Click},
  };
  // The handlers take no argument; Qt drops the checked flag that clicked carries.
  for (const auto& [button, handler] : clicks)
    connect(button, &QPushButton::clicked, this, handler);

  // Both ends of the press are connected, as these two buttons act on press and release and not on
  // a finished click.
  connect(XiButton1, &TXiButton::mouseDown, this, &TForm1::XiButton1MouseDown);
  connect(XiButton1, &TXiButton::mouseUp, this, &TForm1::XiButton1MouseUp);
  connect(XiButton3, &TXiButton::mouseDown, this, &TForm1::XiButton3MouseDown);
  connect(XiButton3, &TXiButton::mouseUp, this, &TForm1::XiButton3MouseUp);

  connect(&sp, &SpritePanel::imageChosen, this, &TForm1::ListBox1Click);
  // Track bars and edit boxes report programmatic changes too, the combo boxes
  // only the designer's choice, the check box every change of state.
  connect(sp.TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
  connect(sp.TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
  connect(sp.TrackBar3, &QSlider::valueChanged, this, &TForm1::TrackBar3Change);
  connect(ge.CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  for (QComboBox* box : {ge.ComboBox1, ge.ComboBox2})
    connect(box, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  // Number fields apply their text when it is committed.
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3})
    connect(edit, &QLineEdit::editingFinished, this, &TForm1::Edit2Change);
  connect(gu.Edit6, &QLineEdit::editingFinished, this, &TForm1::Edit6Change);
  // Stays last: Qt calls a signal's slots in the order they were connected. Leaving Edit2 first
  // runs Edit2Change and then EndEditMerge; connected earlier, the merge would end before the
  // value was applied.
  for (TabPanel* panel : panels_) ConnectFields(panel);
}

// After the described handlers, so a committed value is applied before its
// typing ends as one undo step.
void TForm1::ConnectFields(TabPanel* panel) {
  for (const auto& [edit, role] : panel->Fields()) {
    // Queued, so the keys go back to the view after the line edit has finished with Return. It
    // emits returnPressed before editingFinished, and a direct call could move the focus between
    // the two.
    connect(edit, &QLineEdit::returnPressed, this, &TForm1::ReturnKeysToView, Qt::QueuedConnection);
    // Each role adds to the one before: a Typed field gets only the Return key, the others also
    // the event filter, and a Value field also the marking and the end of its undo step.
    if (role == TabPanel::Field::Role::Typed) continue;
    // Text undo keys stay with a line edit while it has something to undo.
    edit->installEventFilter(this);
    if (role != TabPanel::Field::Role::Value) continue;
    // Marked while its text is not a valid number; typing in it is one undo step,
    // which leaving it ends.
    connect(edit, &QLineEdit::textChanged, this, [edit] { ReadNumberField(edit, 0); });
    connect(edit, &QLineEdit::editingFinished, &document_, &LevelDocument::EndEditMerge);
  }
  // A direct connection, so the typed number is selected during the key press, ahead of the queued
  // ReturnKeysToView.
  connect(panel->NumberBox(), &QLineEdit::returnPressed, this,
          [this, panel] { OnTab(panel, &TabPanel::SelectTypedNumber); });
}
