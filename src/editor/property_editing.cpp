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
      TXObject& sprite = level_.SpriteSystem.Items[session_.SelectedSprite - 1];
      sprite.Spin = spin;
      sprite.Angle = angle;
      sprite.Width = width;
      sprite.Height = sprite.Aspect * width;
      WriteSpriteSize(sprite.Width, sprite.Height);
      MarkChanged();
    }
  });
}

void TForm1::CheckBox1Click() {
  Guarded([this] {
    if (level_.GeneratorSystem.Count == 0 ||
        !NamesObject(level_.GeneratorSystem, session_.SelectedGenerator))
      return;
    TGenerator& generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
    // The readouts set the box to the value the generator has; that is no change.
    if (generator.RandomX != CheckBox1->isChecked()) MarkChanged();
    generator.RandomX = CheckBox1->isChecked();
  });
}

void TForm1::ComboBox1Change() {
  Guarded([this] {
    if (level_.GeneratorSystem.Count == 0 ||
        !NamesObject(level_.GeneratorSystem, session_.SelectedGenerator))
      return;
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
    TGenerator& generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
    generator.Kind = ComboBox1->currentIndex();
    generator.Variant = ComboBox2->currentIndex();
    MarkChanged();
    generator.Frequency = EditInteger(Edit2);
    generator.Quantity = EditInteger(Edit3);
  });
}

// Both boxes are read whichever one changed.
void TForm1::Edit2Change() {
  Guarded([this] {
    if (!ControlEventsOn || level_.GeneratorSystem.Count == 0) return;
    if (!NamesObject(level_.GeneratorSystem, session_.SelectedGenerator)) return;
    TGenerator& generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
    generator.Frequency = EditInteger(Edit2);
    MarkChanged();
    generator.Quantity = EditInteger(Edit3);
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
    level_.GunSystem.Items[session_.SelectedGun - 1].Version = version;
    session_.GunTemplate = level_.GunSystem.Items[session_.SelectedGun - 1];
    DeleteGun(level_.GunSystem, session_.SelectedGun);
    AddGun(level_.GunSystem, session_.GunTemplate);
    MarkChanged();
    session_.SelectedGun = level_.GunSystem.Count;
  });
}
