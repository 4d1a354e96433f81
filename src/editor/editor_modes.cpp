// The mode buttons, the readouts of the selected objects, and ending a carry.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"

void TForm1::XiButton2Click() {
  Guarded([this] {
    PutBackCarried();
    EnterMode(kModeSpriteSelect);
  });
}

void TForm1::XiButton9Click() {
  Guarded([this] {
    PutBackCarried();
    EnterMode(kModeGeneratorPlace);
  });
}

void TForm1::XiButton7Click() {
  Guarded([this] {
    PutBackCarried();
    EnterMode(kModeGeneratorSelect);
  });
}

void TForm1::XiButton13Click() {
  Guarded([this] {
    PutBackCarried();
    EnterMode(kModeGunPlace);
    PrepareGunTemplate();
  });
}

void TForm1::XiButton14Click() {
  Guarded([this] {
    PutBackCarried();
    EnterMode(kModeGunSelect);
  });
}

void TForm1::EnterMode(int32_t mode) {
  EditSession before;
  before.EditorMode = session_.EditorMode;
  session_.EditorMode = mode;
  for (const ObjectKind kind : {ObjectKind::Sprite, ObjectKind::Generator, ObjectKind::Gun}) {
    if (ControlTargetOf(before, kind) == ControlTarget::Template &&
        ControlTargetOf(session_, kind) != ControlTarget::Template) {
      ShowSelection();
      return;
    }
  }
}

void TForm1::PrepareGunTemplate() {
  session_.GunTemplate.Version = EditInteger(Edit6);
  if (session_.GunTemplate.Version == kStandardGunVersion) {
    session_.GunTemplate.Texture = level_.GunSystem.GunTexture;
    session_.GunTemplate.Width = kStandardGunWidth;
    session_.GunTemplate.Height = kStandardGunHeight;
  }
}

void TForm1::ShowSelection() {
  Guarded([this] {
    if (level_.SpriteSystem.Count != 0 &&
        NamesObject(level_.SpriteSystem, session_.SelectedSprite)) {
      const TXObject& sprite = level_.SpriteSystem.Items[session_.SelectedSprite - 1];
      Edit4->setText(IntText(session_.SelectedSprite));
      SetReadout(Label33, SingleText(sprite.X));
      SetReadout(Label34, SingleText(sprite.Y));
      // While sprites are placed the bars show the next sprite's values, and while
      // one is carried they show the carried one's, as it was picked up.
      const bool carryingSprite =
          session_.Carried && std::holds_alternative<TXObject>(session_.Carried->PickedUp);
      if (ControlTargetOf(session_, ObjectKind::Sprite) != ControlTarget::Template &&
          !carryingSprite) {
        WriteSpriteSize(sprite.Width, sprite.Height);
        SetTrackBarsFrom(sprite);
      }
    }
    if (level_.GeneratorSystem.Count != 0 &&
        NamesObject(level_.GeneratorSystem, session_.SelectedGenerator)) {
      // Copied: the check box's handler writes into the generator while we read it.
      const TGenerator generator = level_.GeneratorSystem.Items[session_.SelectedGenerator - 1];
      Edit1->setText(IntText(session_.SelectedGenerator));
      SetReadout(Label9, SingleText(generator.X));
      SetReadout(Label10, SingleText(generator.Y));
      // While generators are placed the controls show the next generator's values.
      if (ControlTargetOf(session_, ObjectKind::Generator) == ControlTarget::Selected) {
        CheckBox1->setChecked(generator.RandomX);
        ComboBox1->setCurrentIndex(generator.Kind);
        ComboBox2->setCurrentIndex(generator.Variant);
        const ControlEventsPause pause(ControlEventsOn);
        Edit2->setText(IntText(generator.Frequency));
        Edit3->setText(IntText(generator.Quantity));
      }
    }
    if (level_.GunSystem.Count != 0 && NamesObject(level_.GunSystem, session_.SelectedGun)) {
      const TGun& gun = level_.GunSystem.Items[session_.SelectedGun - 1];
      Edit5->setText(IntText(session_.SelectedGun));
      SetReadout(Label15, SingleText(gun.X));
      SetReadout(Label12, SingleText(gun.Y));
      if (ControlTargetOf(session_, ObjectKind::Gun) == ControlTarget::Selected) {
        const ControlEventsPause pause(ControlEventsOn);
        Edit6->setText(IntText(gun.Version));
      }
    }
  });
}

void TForm1::WriteSpriteSize(float width, float height) {
  SetReadout(LLW, SingleText(width));
  SetReadout(LLH, SingleText(height));
}

// The put-back is the drop that ends the move the pick-up began.
void TForm1::PutBackCarried() {
  if (!session_.Carried) return;
  std::visit([this](const auto& picked) { document_.Drop(picked); }, session_.Carried->PickedUp);
  EndCarry(session_);
}
