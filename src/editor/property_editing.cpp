// Live editing of the selected objects from the tabs' property controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "app/globals.h"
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
    if (EditorMode == kModeSpritePlace) {
      SpriteTemplate.Width = width;
      SpriteTemplate.Height = SpriteTemplate.Aspect * width;
      WriteSpriteSize(SpriteTemplate.Width, SpriteTemplate.Height);
      SpriteTemplate.Angle = angle;
      SpriteTemplate.Spin = spin;
    } else if (EditorMode == kModeSpriteSelect && NamesObject(SpriteSystem, SelectedSprite)) {
      // While a sprite is carried this edits the selected one, not the carried one.
      TXObject& sprite = SpriteSystem.Items[SelectedSprite - 1];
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
    if (GeneratorSystem.Count == 0 || !NamesObject(GeneratorSystem, SelectedGenerator)) return;
    TGenerator& generator = GeneratorSystem.Items[SelectedGenerator - 1];
    // The readouts set the box to the value the generator has; that is no change.
    if (generator.RandomX != CheckBox1->isChecked()) MarkChanged();
    generator.RandomX = CheckBox1->isChecked();
  });
}

void TForm1::ComboBox1Change() {
  Guarded([this] {
    if (GeneratorSystem.Count == 0 || !NamesObject(GeneratorSystem, SelectedGenerator)) return;
    if (ComboBox1->currentIndex() < 0 || ComboBox2->currentIndex() < 0) return;
    TGenerator& generator = GeneratorSystem.Items[SelectedGenerator - 1];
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
    if (!ControlEventsOn || GeneratorSystem.Count == 0) return;
    if (!NamesObject(GeneratorSystem, SelectedGenerator)) return;
    TGenerator& generator = GeneratorSystem.Items[SelectedGenerator - 1];
    generator.Frequency = EditInteger(Edit2);
    MarkChanged();
    generator.Quantity = EditInteger(Edit3);
  });
}

// The edited gun moves to the end of the list (and, as version 1, takes the
// standard look); the selection follows it.
void TForm1::Edit6Change() {
  Guarded([this] {
    if (!ControlEventsOn || GunSystem.Count == 0 || !NamesObject(GunSystem, SelectedGun)) return;
    const int32_t version = EditInteger(Edit6);
    // GunTemplate is reused below, so a carried object goes back first.
    PutBackCarried();
    GunSystem.Items[SelectedGun - 1].Version = version;
    GunTemplate = GunSystem.Items[SelectedGun - 1];
    DeleteGun(GunSystem, SelectedGun);
    AddGun(GunSystem, GunTemplate);
    MarkChanged();
    SelectedGun = GunSystem.Count;
  });
}
