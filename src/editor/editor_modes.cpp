// The mode buttons and the readouts of the selected objects.
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/objects_panel.h"
#include "editor/panels/gun_panel.h"
#include "editor/readout_text.h"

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
    PanelFor<TGun>().PrepareTemplate();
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

// Each tab shows the object its controls change: the selected one (which is the
// carried one while an object is carried), or "—" when there is none; in a
// placement mode the controls keep the next object's values.
void TForm1::ShowSelection() {
  Guarded([this] {
    const ControlEventsPause pause(ControlEventsOn);
    ForEachRecordKind([this]<class Record>(std::type_identity<Record>) {
      PanelOf(KindOf<Record>::kKind)->ShowSelection();
    });
    ObjectsDock->FollowSelection();
  });
}
