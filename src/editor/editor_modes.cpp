// The mode buttons and the readouts of the selected objects.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <cmath>
#include <initializer_list>

#include "editor/catalogue_list.h"
#include "editor/error_report.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/object_names.h"
#include "editor/objects_panel.h"
#include "editor/readout_text.h"

namespace {

// Truncates toward zero into the bar's range; what cannot be truncated (NaN)
// gives the bar's minimum.
void SetBarTruncated(QSlider* bar, double value) {
  const double truncated = std::trunc(value);
  int position = bar->minimum();
  if (truncated >= bar->maximum()) {
    position = bar->maximum();
  } else if (truncated > bar->minimum()) {
    position = int(truncated);
  }
  bar->setValue(position);
}
}  // namespace

void TForm1::XiButton2Click() {
  Guarded([this] { EnterMode(kModeSpriteSelect); });
}

void TForm1::XiButton9Click() {
  Guarded([this] { EnterMode(kModeGeneratorPlace); });
}

void TForm1::XiButton7Click() {
  Guarded([this] { EnterMode(kModeGeneratorSelect); });
}

void TForm1::XiButton13Click() {
  Guarded([this] {
    EnterMode(kModeGunPlace);
    PrepareGunTemplate();
  });
}

void TForm1::XiButton14Click() {
  Guarded([this] { EnterMode(kModeGunSelect); });
}

// Every control then shows what it will change in the new mode.
void TForm1::EnterMode(int32_t mode) {
  CancelAction();
  session_.EditorMode = mode;
  ShowToolResult();
}

// The version now typed; its look comes with the version when the gun is added.
void TForm1::PrepareGunTemplate() {
  if (const auto version = ReadNumberField(Edit6, 0)) session_.GunTemplate.Version = *version;
}

namespace {
constexpr const char* kNoValue = "—";

// In its own selection mode a kind with nothing selected has nothing for its
// controls to change: they are disabled. Elsewhere they keep the values the
// next object of the kind is placed with, so they stay usable.
// What a tab's controls change, in words: the current object, and whether the
// designer chose it; `others` more objects chosen besides it.
QString TargetText(ControlTarget target, bool carried, int32_t number, bool exists, bool chosen,
                   size_t others) {
  if (target == ControlTarget::Template) return QString::fromUtf8("Для нового объекта");
  QString text = carried   ? QString::fromUtf8("Переносится № %1").arg(number)
                 : !exists ? QString::fromUtf8("Ничего не выбрано")
                 : chosen  ? QString::fromUtf8("Выбран № %1").arg(number)
                           : QString::fromUtf8("Текущий № %1").arg(number);
  if (exists && others > 0) text += QStringLiteral(" (+%1)").arg(others);
  return text;
}

bool NothingToChange(const EditSession& session, ObjectKind kind, bool selected) {
  return !selected && SelectionKindOf(session.EditorMode) == kind;
}

QString ReadoutOf(const float* value) {
  return value ? SingleText(*value) : QString::fromUtf8(kNoValue);
}

void EnableAll(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}
}  // namespace

// The tab's line for a kind: its current object and the choice beside it.
QString TForm1::TargetLine(ObjectKind kind, bool exists) const {
  const int32_t current = selection_.Current(kind);
  const bool chosen = selection_.IsChosen(kind, current);
  const size_t others = selection_.ChosenOf(kind, CountOf(level_, kind)).size() - (chosen ? 1 : 0);
  return TargetText(ControlTargetOf(session_, kind), select_.Carrying(kind), current, exists,
                    chosen, others);
}

// Each tab shows the object its controls change: the selected one (which is the
// carried one while an object is carried), or "—" when there is none; in a
// placement mode the controls keep the next object's values.
void TForm1::ShowSelection() {
  Guarded([this] {
    const ControlEventsPause pause(ControlEventsOn);
    const TXObject* sprite =
        FindObject(level_.SpriteSystem, selection_.Current(ObjectKind::Sprite));
    ShowSelectedSpriteNumber();
    SetReadout(Label33, ReadoutOf(sprite ? &sprite->X : nullptr));
    SetReadout(Label34, ReadoutOf(sprite ? &sprite->Y : nullptr));
    const ControlTarget spriteTarget = ControlTargetOf(session_, ObjectKind::Sprite);
    // The bars and the list show the next sprite's values while sprites are placed.
    if (spriteTarget != ControlTarget::Template && sprite) {
      WriteSpriteSize(sprite->Width, sprite->Height);
      SetTrackBarsFrom(*sprite);
      ShowCatalogueEntry(ListBox1, sprite->CatalogueIndex);
    }
    SpriteTarget->setText(TargetLine(ObjectKind::Sprite, sprite));
    EnableAll({TrackBar1, TrackBar2, TrackBar3, SizeSpin, AngleSpin, SpinSpin},
              !NothingToChange(session_, ObjectKind::Sprite, sprite));

    // Copied: writing the controls must not read a record that moves under it.
    const int32_t generatorNumber = selection_.Current(ObjectKind::Generator);
    const TGenerator* found = FindObject(level_.GeneratorSystem, generatorNumber);
    const TGenerator generator = found ? *found : TGenerator{};
    Edit1->setText(IntText(generatorNumber));
    SetReadout(Label9, ReadoutOf(found ? &generator.X : nullptr));
    SetReadout(Label10, ReadoutOf(found ? &generator.Y : nullptr));
    const ControlTarget generatorTarget = ControlTargetOf(session_, ObjectKind::Generator);
    if (generatorTarget == ControlTarget::Selected && found) {
      CheckBox1->setChecked(generator.RandomX);
      ShowChosenValue(ComboBox1, generator.Kind, UnknownListValueText(generator.Kind));
      ShowChosenValue(ComboBox2, generator.Variant, UnknownListValueText(generator.Variant));
      Edit2->setText(IntText(generator.Frequency));
      Edit3->setText(IntText(generator.Quantity));
    }
    GeneratorTarget->setText(TargetLine(ObjectKind::Generator, found));
    EnableAll({CheckBox1, ComboBox1, ComboBox2, Edit2, Edit3},
              !NothingToChange(session_, ObjectKind::Generator, found));

    const int32_t gunNumber = selection_.Current(ObjectKind::Gun);
    const TGun* gun = FindObject(level_.GunSystem, gunNumber);
    Edit5->setText(IntText(gunNumber));
    SetReadout(Label15, ReadoutOf(gun ? &gun->X : nullptr));
    SetReadout(Label12, ReadoutOf(gun ? &gun->Y : nullptr));
    const ControlTarget gunTarget = ControlTargetOf(session_, ObjectKind::Gun);
    if (gunTarget == ControlTarget::Selected && gun) Edit6->setText(IntText(gun->Version));
    GunTarget->setText(TargetLine(ObjectKind::Gun, gun));
    Edit6->setEnabled(!NothingToChange(session_, ObjectKind::Gun, gun));
    ObjectsDock->FollowSelection();
  });
}

void TForm1::WriteSpriteSize(float width, float height) {
  SetReadout(LLW, SingleText(width));
  SetReadout(LLH, SingleText(height));
}

void TForm1::SetTrackBarsFrom(const TXObject& sprite) {
  const ControlEventsPause pause(ControlEventsOn);
  SetBarTruncated(TrackBar1, double(sprite.Width) * kSizeBarScale);
  SetBarTruncated(TrackBar2, sprite.Angle);
  SetBarTruncated(TrackBar3, sprite.Spin);
}
