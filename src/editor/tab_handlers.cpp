// The three tabs' handlers: each control of a tab reaches its panel
// (editor/panels/), guarded; and the connections from the controls to them.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <array>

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

void TForm1::ChooseCatalogueImage(int row) {
  sprites_->ListBox1->setCurrentRow(row);
  ListBox1Click();
}

// The panels are built in the kinds' order.
TabPanel* TForm1::PanelOf(ObjectKind kind) const {
  const std::array<TabPanel*, ObjectSelection::kKinds> panels{sprites_, generators_, guns_};
  return panels[static_cast<size_t>(kind)];
}

void TForm1::SetCatalogue(const std::vector<std::string>& names,
                          const std::vector<QImage>& thumbnails) {
  FillCatalogueList(sprites_->ListBox1, names, thumbnails);
}

void TForm1::FillGeneratorLists(const QStringList& kinds, const QStringList& variants) {
  generators_->FillLists(kinds, variants);
  ObjectsDock->SetGeneratorLists(kinds, variants);
}

void TForm1::ShowSelectedSpriteNumber() { sprites_->ShowCurrentNumber(); }

SelectTool::DroppedGunVersion TForm1::GunVersionAtDrop(const TGun& grabbed) {
  return guns_->VersionAtDrop(grabbed);
}

void TForm1::OnTab(TabPanel* panel, void (TabPanel::*act)()) {
  Guarded([&] { (panel->*act)(); });
}

void TForm1::StepOnTab(TabPanel* panel, int32_t step) {
  Guarded([&] { panel->Step(step); });
}

void TForm1::DeleteOnTab(TabPanel* panel) {
  Guarded([&] {
    const BusyOperation busy(StatusBar1, level_);
    panel->DeleteCurrent();
  });
}

void TForm1::XiButton16Click() { StepOnTab(sprites_, -1); }

void TForm1::XiButton17Click() { StepOnTab(sprites_, +1); }

void TForm1::XiButton18Click() { OnTab(sprites_, &TabPanel::Focus); }

void TForm1::XiButton19Click() { DeleteOnTab(sprites_); }

void TForm1::XiButton4Click() { StepOnTab(generators_, -1); }

void TForm1::XiButton5Click() { StepOnTab(generators_, +1); }

void TForm1::XiButton6Click() { OnTab(generators_, &TabPanel::Focus); }

void TForm1::XiButton8Click() { DeleteOnTab(generators_); }

void TForm1::XiButton11Click() { StepOnTab(guns_, -1); }

void TForm1::XiButton10Click() { StepOnTab(guns_, +1); }

void TForm1::XiButton12Click() { OnTab(guns_, &TabPanel::Focus); }

void TForm1::XiButton15Click() { DeleteOnTab(guns_); }

void TForm1::ListBox1Click() {
  Guarded([this] { sprites_->ChooseListedImage(); });
}

void TForm1::TrackBar1Change() {
  Guarded([this] { sprites_->SizeBarMoved(); });
}

void TForm1::TrackBar2Change() {
  Guarded([this] { sprites_->AngleBarMoved(); });
}

void TForm1::TrackBar3Change() {
  Guarded([this] { sprites_->SpinBarMoved(); });
}

void TForm1::CheckBox1Click() {
  Guarded([this] { generators_->RandomXChanged(); });
}

void TForm1::ComboBox1Change() {
  Guarded([this] { generators_->ListChosen(qobject_cast<const QComboBox*>(sender())); });
}

void TForm1::Edit2Change() {
  Guarded([this] { generators_->NumberCommitted(qobject_cast<QLineEdit*>(sender())); });
}

void TForm1::Edit6Change() {
  Guarded([this] { guns_->VersionCommitted(); });
}

void TForm1::ConnectTabs() {
  SpritePanel& sp = *sprites_;
  GeneratorPanel& ge = *generators_;
  GunPanel& gu = *guns_;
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
  for (const auto& [button, handler] : clicks)
    connect(button, &QPushButton::clicked, this, handler);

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
  // Number fields are marked while their text is not a valid number, and apply
  // it when it is committed.
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3, gu.Edit6})
    connect(edit, &QLineEdit::textChanged, this, [edit] { ReadNumberField(edit, 0); });
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3})
    connect(edit, &QLineEdit::editingFinished, this, &TForm1::Edit2Change);
  connect(gu.Edit6, &QLineEdit::editingFinished, this, &TForm1::Edit6Change);
  for (QLineEdit* edit :
       {ge.Edit1, ge.Edit2, ge.Edit3, sp.Edit4, gu.Edit5, gu.Edit6,
        sp.SizeSpin->findChild<QLineEdit*>(), sp.AngleSpin->findChild<QLineEdit*>(),
        sp.SpinSpin->findChild<QLineEdit*>()})
    connect(edit, &QLineEdit::returnPressed, this, &TForm1::ReturnKeysToView, Qt::QueuedConnection);
  ForEachKind([this]<class Record>(std::type_identity<Record>) {
    TabPanel* panel = PanelOf(KindOf<Record>::kKind);
    connect(panel->NumberBox(), &QLineEdit::returnPressed, this,
            [this, panel] { OnTab(panel, &TabPanel::SelectTypedNumber); });
  });
  // A drag, or typing in a field, is one undo step; letting go or leaving ends it.
  for (QSlider* bar : {sp.TrackBar1, sp.TrackBar2, sp.TrackBar3})
    connect(bar, &QSlider::sliderReleased, &document_, &LevelDocument::EndEditMerge);
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3, gu.Edit6})
    connect(edit, &QLineEdit::editingFinished, &document_, &LevelDocument::EndEditMerge);
  // Text undo keys stay with a line edit while it has something to undo.
  for (QLineEdit* edit : {ge.Edit1, ge.Edit2, ge.Edit3, sp.Edit4, gu.Edit5, gu.Edit6})
    edit->installEventFilter(this);
}
