// Live editing from the tabs' property controls: of the selected (or carried)
// object, or of the next one while its kind is being placed (ControlTargetOf
// decides which). Each control writes its own field and nothing else; a typed
// number takes effect when it is committed (Return, or leaving the box).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>
#include <utility>
#include <vector>

#include "editor/busy_operation.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/property_table.h"
#include "editor/readout_text.h"

namespace {

// Marks an entry a combo box shows for a stored number outside its list.
constexpr int kUnknownEntryRole = Qt::UserRole + 1;

// Applies change to what a kind's controls edit now: the next object's template
// directly, or copies of the tab's targets (ObjectSelection::TargetsOf), recorded as one edit
// of the document (unchanged copies record nothing).
template <class System, class Record, class Change>
void EditWithControls(ControlTarget target, System& system, const std::vector<int32_t>& selection,
                      Record& nextObject, LevelDocument& document, QStatusBar* status,
                      const QObject* control, const QString& text, Change change) {
  if (target == ControlTarget::Template) {
    change(nextObject);
    return;
  }
  if (target != ControlTarget::Selected || selection.empty()) return;
  const BusyOperation busy(status, int64_t(selection.size()));
  std::vector<std::pair<int32_t, Record>> edits;
  edits.reserve(selection.size());
  for (const int32_t number : selection) {
    Record edited = system.Items[number - 1];
    change(edited);
    edits.emplace_back(number, edited);
  }
  document.Edit(std::move(edits), control, text);
}

}  // namespace

int32_t ChosenValue(const QComboBox* box) {
  if (box->currentIndex() < 0) return -1;
  const QVariant stored = box->currentData();
  return stored.isValid() ? stored.toInt() : box->currentIndex();
}

void ShowChosenValue(QComboBox* box, int32_t value, const QString& unknownText) {
  const int last = box->count() - 1;
  if (last >= 0 && box->itemData(last, kUnknownEntryRole).toBool()) box->removeItem(last);
  if (value >= -1 && value < box->count()) {
    box->setCurrentIndex(value);
    return;
  }
  box->addItem(unknownText, value);
  box->setItemData(box->count() - 1, true, kUnknownEntryRole);
  box->setCurrentIndex(box->count() - 1);
}

QString TForm1::EditTextOf(const QObject* control) const {
  const PropertyRow* row = control != nullptr
                               ? PropertyOfControl(control->objectName().toLatin1().constData())
                               : nullptr;
  if (row == nullptr || *row->undoText == 0) return QStringLiteral("Edit object");
  return QString::fromLatin1(row->undoText);
}

template <class Change>
void TForm1::EditSprite(const QObject* control, Change change) {
  EditWithControls(ControlTargetOf(session_, ObjectKind::Sprite), level_.SpriteSystem,
                   selection_.TargetsOf(ObjectKind::Sprite, level_.SpriteSystem.Count),
                   session_.SpriteTemplate, document_, StatusBar1, control, EditTextOf(control),
                   change);
}

template <class Change>
void TForm1::EditGenerator(const QObject* control, Change change) {
  EditWithControls(ControlTargetOf(session_, ObjectKind::Generator), level_.GeneratorSystem,
                   selection_.TargetsOf(ObjectKind::Generator, level_.GeneratorSystem.Count),
                   session_.GeneratorTemplate, document_, StatusBar1, control, EditTextOf(control),
                   change);
}

// Each bar changes only what it shows.
void TForm1::TrackBar1Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    EditSprite(TrackBar1, [this](TXObject& sprite) {
      sprite.Width = float(TrackBar1->value()) / kSizeBarScale;
      sprite.Height = sprite.Aspect * sprite.Width;
      WriteSpriteSize(sprite.Width, sprite.Height);
    });
  });
}

void TForm1::TrackBar2Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    EditSprite(TrackBar2, [this](TXObject& sprite) {
      sprite.Angle = float(TrackBar2->value());
      // The view shows the new angle at once and spins on from there.
      ResetShownPose(sprite);
    });
  });
}

void TForm1::TrackBar3Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    EditSprite(TrackBar3, [this](TXObject& sprite) { sprite.Spin = float(TrackBar3->value()); });
  });
}

// Showing a generator sets the box; that is no edit.
void TForm1::CheckBox1Click() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    EditGenerator(CheckBox1,
                  [this](TGenerator& generator) { generator.RandomX = CheckBox1->isChecked(); });
  });
}

// Raised by either list, for the designer's choice only; each writes its own field.
void TForm1::ComboBox1Change() {
  Guarded([this] {
    const auto* box = qobject_cast<const QComboBox*>(sender());
    if (box == nullptr || box->currentIndex() < 0) return;
    const int32_t value = ChosenValue(box);
    EditGenerator(box, [&](TGenerator& generator) {
      (box == ComboBox1 ? generator.Kind : generator.Variant) = value;
    });
  });
}

// Raised by either box when its text is committed; a text that is no valid
// number stays marked on its box and changes nothing.
void TForm1::Edit2Change() {
  Guarded([this] {
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit != Edit2 && edit != Edit3) return;
    const auto number = ReadNumberField(edit, 0);
    if (!number || !ControlEventsOn) return;
    EditGenerator(edit, [&](TGenerator& generator) {
      (edit == Edit2 ? generator.Frequency : generator.Quantity) = *number;
    });
  });
}

// A committed version: the next gun's while guns are placed; the carried gun
// takes it when dropped; otherwise the selected gun moves to the end of the list
// with it (and, as version 1, takes the standard look), the selection following;
// several selected guns take it where they are.
void TForm1::Edit6Change() {
  Guarded([this] {
    const auto version = ReadNumberField(Edit6, 0);
    if (!version || !ControlEventsOn) return;
    if (ControlTargetOf(session_, ObjectKind::Gun) == ControlTarget::Template) {
      session_.GunTemplate.Version = *version;
      return;
    }
    if (select_.Carrying(ObjectKind::Gun)) return;
    const std::vector<int32_t> guns = selection_.TargetsOf(ObjectKind::Gun, level_.GunSystem.Count);
    if (guns.size() > 1) {
      // Several guns change their version where they are, as one step.
      const BusyOperation busy(StatusBar1, int64_t(guns.size()));
      std::vector<std::pair<int32_t, TGun>> edits;
      for (const int32_t number : guns) {
        TGun edited = level_.GunSystem.Items[number - 1];
        edited.Version = *version;
        if (edited.Version == kStandardGunVersion) ApplyStandardGunLook(edited);
        edits.emplace_back(number, edited);
      }
      document_.Edit(std::move(edits), Edit6, QStringLiteral("Change gun version"));
      ShowSelection();
      return;
    }
    int32_t& current = selection_.Current(ObjectKind::Gun);
    const TGun* selected = FindObject(level_.GunSystem, current);
    if (selected == nullptr || selected->Version == *version) return;
    TGun edited = *selected;
    edited.Version = *version;
    const bool chosen = selection_.IsChosen(ObjectKind::Gun, current);
    document_.ReaddGun(current, edited, Edit6);
    current = level_.GunSystem.Count;
    if (chosen) selection_.Choose(ObjectKind::Gun, {current});
    ShowSelection();
  });
}
