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

// Applies change to what a kind's controls edit now: the next object's template
// directly, or a copy of the selected object, recorded as one edit of the document
// (an unchanged copy records nothing).
template <class System, class Record, class Change>
void EditWithControls(ControlTarget target, System& system, int32_t selection, Record& nextObject,
                      LevelDocument& document, const QObject* control, const QString& text,
                      Change change) {
  if (target == ControlTarget::Template) {
    change(nextObject);
    return;
  }
  if (target != ControlTarget::Selected || system.Count == 0 || !NamesObject(system, selection))
    return;
  Record edited = system.Items[selection - 1];
  change(edited);
  document.Edit(selection, edited, control, text);
}

}  // namespace

QString TForm1::EditTextOf(const QObject* control) const {
  const std::pair<const QObject*, const char*> texts[] = {
      {TrackBar1, "Resize sprite"},          {TrackBar2, "Turn sprite"},
      {TrackBar3, "Change sprite spin"},     {CheckBox1, "Change generator random X"},
      {ComboBox1, "Change generator kind"},  {ComboBox2, "Change generator variant"},
      {Edit2, "Change generator frequency"}, {Edit3, "Change generator quantity"},
  };
  for (const auto& [known, text] : texts)
    if (known == control) return QString::fromLatin1(text);
  return QStringLiteral("Edit object");
}

template <class Change>
void TForm1::EditSprite(const QObject* control, Change change) {
  EditWithControls(ControlTargetOf(session_, ObjectKind::Sprite), level_.SpriteSystem,
                   session_.SelectedSprite, session_.SpriteTemplate, document_, control,
                   EditTextOf(control), change);
}

template <class Change>
void TForm1::EditGenerator(const QObject* control, Change change) {
  EditWithControls(ControlTargetOf(session_, ObjectKind::Generator), level_.GeneratorSystem,
                   session_.SelectedGenerator, session_.GeneratorTemplate, document_, control,
                   EditTextOf(control), change);
}

// Each bar changes only what it shows. While a sprite is carried in sprite
// selection they edit the selected sprite, not the carried one.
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

// The readouts set the box to the value the generator has; that is no change.
void TForm1::CheckBox1Click() {
  Guarded([this] {
    EditGenerator(CheckBox1,
                  [this](TGenerator& generator) { generator.RandomX = CheckBox1->isChecked(); });
  });
}

// A number box whose text is no number keeps the value it had.
void TForm1::ComboBox1Change() {
  Guarded([this] {
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
    EditGenerator(sender(), [this](TGenerator& generator) {
      generator.Kind = ComboBox1->currentIndex();
      generator.Variant = ComboBox2->currentIndex();
      if (const auto frequency = ReadNumberField(Edit2)) generator.Frequency = *frequency;
      if (const auto quantity = ReadNumberField(Edit3)) generator.Quantity = *quantity;
    });
  });
}

// Both boxes are read whichever one changed; each is marked while its text is no
// number, also when the editor writes it.
void TForm1::Edit2Change() {
  Guarded([this] {
    const auto frequency = ReadNumberField(Edit2);
    const auto quantity = ReadNumberField(Edit3);
    if (!ControlEventsOn || (!frequency && !quantity)) return;
    EditGenerator(sender(), [&](TGenerator& generator) {
      if (frequency) generator.Frequency = *frequency;
      if (quantity) generator.Quantity = *quantity;
    });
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
    session_.GunTemplate = level_.GunSystem.Items[session_.SelectedGun - 1];
    session_.GunTemplate.Version = *version;
    document_.ReaddGun(session_.SelectedGun, session_.GunTemplate, Edit6);
    session_.SelectedGun = level_.GunSystem.Count;
  });
}
