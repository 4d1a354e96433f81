// The mode buttons, the readouts of the selected objects, and ending a carry.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/globals.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"

void TForm1::XiButton2Click() {
  Guarded([this] {
    PutBackCarried();
    EditorMode = kModeSpriteSelect;
    Grabbing = false;
  });
}

void TForm1::XiButton9Click() {
  Guarded([this] {
    PutBackCarried();
    EditorMode = kModeGeneratorPlace;
  });
}

void TForm1::XiButton7Click() {
  Guarded([this] {
    PutBackCarried();
    EditorMode = kModeGeneratorSelect;
  });
}

void TForm1::XiButton13Click() {
  Guarded([this] {
    PutBackCarried();
    EditorMode = kModeGunPlace;
    PrepareGunTemplate();
  });
}

void TForm1::XiButton14Click() {
  Guarded([this] {
    PutBackCarried();
    EditorMode = kModeGunSelect;
  });
}

void TForm1::PrepareGunTemplate() {
  GunTemplate.Version = EditInteger(Edit6);
  if (GunTemplate.Version == kStandardGunVersion) {
    GunTemplate.Texture = GunSystem.GunTexture;
    GunTemplate.Width = kStandardGunWidth;
    GunTemplate.Height = kStandardGunHeight;
  }
}

void TForm1::ShowSelection() {
  Guarded([this] {
    if (SpriteSystem.Count != 0 && NamesObject(SpriteSystem, SelectedSprite)) {
      const TXObject& sprite = SpriteSystem.Items[SelectedSprite - 1];
      Edit4->setText(IntText(SelectedSprite));
      SetReadout(Label33, SingleText(sprite.X));
      SetReadout(Label34, SingleText(sprite.Y));
      WriteSpriteSize(sprite.Width, sprite.Height);
    }
    if (GeneratorSystem.Count != 0 && NamesObject(GeneratorSystem, SelectedGenerator)) {
      // Copied: the check box's handler writes into the generator while we read it.
      const TGenerator generator = GeneratorSystem.Items[SelectedGenerator - 1];
      Edit1->setText(IntText(SelectedGenerator));
      SetReadout(Label9, SingleText(generator.X));
      SetReadout(Label10, SingleText(generator.Y));
      CheckBox1->setChecked(generator.RandomX);
      ComboBox1->setCurrentIndex(generator.Kind);
      ComboBox2->setCurrentIndex(generator.Variant);
      ControlEventsOn = false;
      Edit2->setText(IntText(generator.Frequency));
      Edit3->setText(IntText(generator.Quantity));
      ControlEventsOn = true;
    }
    if (GunSystem.Count != 0 && NamesObject(GunSystem, SelectedGun)) {
      const TGun& gun = GunSystem.Items[SelectedGun - 1];
      Edit5->setText(IntText(SelectedGun));
      SetReadout(Label15, SingleText(gun.X));
      SetReadout(Label12, SingleText(gun.Y));
      ControlEventsOn = false;
      Edit6->setText(IntText(gun.Version));
      ControlEventsOn = true;
    }
  });
}

void TForm1::WriteSpriteSize(float width, float height) {
  SetReadout(LLW, SingleText(width));
  SetReadout(LLH, SingleText(height));
}

void TForm1::PutBackCarried() {
  if (!Grabbing) return;
  switch (carried_) {
    case CarriedKind::Sprite:
      AddSprite(SpriteSystem, pickedSprite_);
      break;
    case CarriedKind::Generator:
      AddGenerator(GeneratorSystem, pickedGenerator_);
      break;
    case CarriedKind::Gun:
      AddGun(GunSystem, pickedGun_);
      break;
    case CarriedKind::None:
      break;
  }
  // With nothing recorded as carried there is nothing to put back, and keeping
  // the flag would only drop a stale template later.
  Grabbing = false;
  carried_ = CarriedKind::None;
}
