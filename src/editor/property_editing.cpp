// Live editing from the tabs' property controls: of the selected object, or of the
// next one while its kind is being placed (ControlTargetOf decides which).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"

namespace {

constexpr float kSizeBarScale = 100.0f;  // track bar position = size x 100

// The record a kind's controls edit now, and whether it is part of the level.
template <class Record>
struct Edited {
  Record* record = nullptr;
  bool inLevel = false;
};

template <class System, class Record>
Edited<Record> EditedBy(ControlTarget target, System& system, int32_t selection,
                        Record& nextObject) {
  if (target == ControlTarget::Template) return {&nextObject, false};
  if (target == ControlTarget::Selected && system.Count != 0 && NamesObject(system, selection))
    return {&system.Items[selection - 1], true};
  return {};
}

Edited<TXObject> EditedSprite(EditSession& session, Level& level) {
  return EditedBy(ControlTargetOf(session, ObjectKind::Sprite), level.SpriteSystem,
                  session.SelectedSprite, session.SpriteTemplate);
}

Edited<TGenerator> EditedGenerator(EditSession& session, Level& level) {
  return EditedBy(ControlTargetOf(session, ObjectKind::Generator), level.GeneratorSystem,
                  session.SelectedGenerator, session.GeneratorTemplate);
}

}  // namespace

// Each bar changes only what it shows. While a sprite is carried in sprite
// selection they edit the selected sprite, not the carried one.
void TForm1::TrackBar1Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    const auto [sprite, inLevel] = EditedSprite(session_, level_);
    if (!sprite) return;
    sprite->Width = float(TrackBar1->value()) / kSizeBarScale;
    sprite->Height = sprite->Aspect * sprite->Width;
    WriteSpriteSize(sprite->Width, sprite->Height);
    if (inLevel) MarkChanged();
  });
}

void TForm1::TrackBar2Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    const auto [sprite, inLevel] = EditedSprite(session_, level_);
    if (!sprite) return;
    sprite->Angle = float(TrackBar2->value());
    // The view shows the new angle at once and spins on from there.
    ResetShownPose(*sprite);
    if (inLevel) MarkChanged();
  });
}

void TForm1::TrackBar3Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    const auto [sprite, inLevel] = EditedSprite(session_, level_);
    if (!sprite) return;
    sprite->Spin = float(TrackBar3->value());
    if (inLevel) MarkChanged();
  });
}

void TForm1::CheckBox1Click() {
  Guarded([this] {
    const auto [generator, inLevel] = EditedGenerator(session_, level_);
    if (!generator) return;
    // The readouts set the box to the value the generator has; that is no change.
    if (inLevel && generator->RandomX != CheckBox1->isChecked()) MarkChanged();
    generator->RandomX = CheckBox1->isChecked();
  });
}

// A number box whose text is no number keeps the value it had.
void TForm1::ComboBox1Change() {
  Guarded([this] {
    const auto [generator, inLevel] = EditedGenerator(session_, level_);
    if (!generator) return;
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
    generator->Kind = ComboBox1->currentIndex();
    generator->Variant = ComboBox2->currentIndex();
    if (inLevel) MarkChanged();
    if (const auto frequency = ReadNumberField(Edit2)) generator->Frequency = *frequency;
    if (const auto quantity = ReadNumberField(Edit3)) generator->Quantity = *quantity;
  });
}

// Both boxes are read whichever one changed; each is marked while its text is no
// number, also when the editor writes it.
void TForm1::Edit2Change() {
  Guarded([this] {
    const auto frequency = ReadNumberField(Edit2);
    const auto quantity = ReadNumberField(Edit3);
    if (!ControlEventsOn) return;
    const auto [generator, inLevel] = EditedGenerator(session_, level_);
    if (!generator || (!frequency && !quantity)) return;
    if (frequency) generator->Frequency = *frequency;
    if (quantity) generator->Quantity = *quantity;
    if (inLevel) MarkChanged();
  });
}

// The edited gun moves to the end of the list (and, as version 1, takes the
// standard look); the selection follows it. While guns are placed the version is
// the next gun's.
void TForm1::Edit6Change() {
  Guarded([this] {
    const auto version = ReadNumberField(Edit6);
    if (!version || !ControlEventsOn) return;
    if (ControlTargetOf(session_, ObjectKind::Gun) == ControlTarget::Template) {
      session_.GunTemplate.Version = *version;
      return;
    }
    if (level_.GunSystem.Count == 0 || !NamesObject(level_.GunSystem, session_.SelectedGun)) return;
    // session_.GunTemplate is reused below, so a carried object goes back first.
    PutBackCarried();
    level_.GunSystem.Items[session_.SelectedGun - 1].Version = *version;
    session_.GunTemplate = level_.GunSystem.Items[session_.SelectedGun - 1];
    DeleteGun(level_.GunSystem, session_.SelectedGun);
    AddGun(level_.GunSystem, session_.GunTemplate);
    MarkChanged();
    session_.SelectedGun = level_.GunSystem.Count;
  });
}
