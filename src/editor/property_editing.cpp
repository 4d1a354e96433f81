// Live editing of the selected objects from the tabs' property controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"

namespace {

constexpr float kSizeBarScale = 100.0f;  // track bar position = size x 100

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

// All three bars are written whichever one moved.
void TForm1::TrackBar1Change() {
  Guarded([this] {
    if (!ControlEventsOn) return;
    const float width = float(TrackBar1->value()) / kSizeBarScale;
    const float angle = float(TrackBar2->value());
    const float spin = float(TrackBar3->value());
    if (session_.EditorMode == kModeSpritePlace) {
      session_.SpriteTemplate.Width = width;
      session_.SpriteTemplate.Height = session_.SpriteTemplate.Aspect * width;
      WriteSpriteSize(session_.SpriteTemplate.Width, session_.SpriteTemplate.Height);
      session_.SpriteTemplate.Angle = angle;
      session_.SpriteTemplate.Spin = spin;
    } else if (session_.EditorMode == kModeSpriteSelect &&
               NamesObject(level_.SpriteSystem, session_.SelectedSprite)) {
      // While a sprite is carried this edits the selected one, not the carried one.
      TXObject sprite = level_.SpriteSystem.Items[session_.SelectedSprite - 1];
      sprite.Spin = spin;
      sprite.Angle = angle;
      sprite.Width = width;
      sprite.Height = sprite.Aspect * width;
      WriteSpriteSize(sprite.Width, sprite.Height);
      document_.Edit(session_.SelectedSprite, sprite, sender(), EditTextOf(sender()));
    }
  });
}

void TForm1::CheckBox1Click() {
  Guarded([this] {
    if (level_.GeneratorSystem.Count == 0 ||
        !NamesObject(level_.GeneratorSystem, session_.SelectedGenerator))
      return;
    // The readouts set the box to the value the generator has; that is no change,
    // and the document records none.
    TGenerator generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
    generator.RandomX = CheckBox1->isChecked();
    document_.Edit(session_.SelectedGenerator, generator, CheckBox1, EditTextOf(CheckBox1));
  });
}

void TForm1::ComboBox1Change() {
  Guarded([this] {
    if (level_.GeneratorSystem.Count == 0 ||
        !NamesObject(level_.GeneratorSystem, session_.SelectedGenerator))
      return;
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
    TGenerator generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
    generator.Kind = ComboBox1->currentIndex();
    generator.Variant = ComboBox2->currentIndex();
    const QObject* control = sender();
    ReadNumbersThenCommit(
        generator, {{&TGenerator::Frequency, Edit2}, {&TGenerator::Quantity, Edit3}}, [&] {
          document_.Edit(session_.SelectedGenerator, generator, control, EditTextOf(control));
        });
  });
}

// Both boxes are read whichever one changed.
void TForm1::Edit2Change() {
  Guarded([this] {
    if (!ControlEventsOn || level_.GeneratorSystem.Count == 0) return;
    if (!NamesObject(level_.GeneratorSystem, session_.SelectedGenerator)) return;
    TGenerator generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
    const QObject* control = sender();
    ReadNumbersThenCommit(
        generator, {{&TGenerator::Frequency, Edit2}, {&TGenerator::Quantity, Edit3}}, [&] {
          document_.Edit(session_.SelectedGenerator, generator, control, EditTextOf(control));
        });
  });
}

// The edited gun moves to the end of the list (and, as version 1, takes the
// standard look); the selection follows it.
void TForm1::Edit6Change() {
  Guarded([this] {
    if (!ControlEventsOn || level_.GunSystem.Count == 0 ||
        !NamesObject(level_.GunSystem, session_.SelectedGun))
      return;
    const int32_t version = EditInteger(Edit6);
    // session_.GunTemplate is reused below, so a carried object goes back first.
    PutBackCarried();
    session_.GunTemplate = level_.GunSystem.Items[session_.SelectedGun - 1];
    session_.GunTemplate.Version = version;
    document_.ReaddGun(session_.SelectedGun, session_.GunTemplate, Edit6);
    session_.SelectedGun = level_.GunSystem.Count;
  });
}
