// The "Пушки" tab: the gun version and the readouts of the current gun.
#pragma once

#include "editor/panels/tab_panel.h"
#include "editor/select_tool.h"
#include "editor/window_controls.h"

class QLabel;
class QLineEdit;
class TXiButton;

class GunPanel : public TabPanel {
  Q_OBJECT
 public:
  GunPanel(QWidget* page, const PanelContext& context);

#define GUN_PANEL_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
  GUN_PANEL_CONTROLS(GUN_PANEL_DECLARE_CONTROL)
#undef GUN_PANEL_DECLARE_CONTROL

  void ShowSelection() override;
  std::optional<PlaceTool::Placed> NextObject() override;
  QLineEdit* NumberBox() const override { return Edit5; }

  // The version now typed goes to the template; its look comes with the version
  // when the gun is added.
  void PrepareTemplate();
  // What carried guns take from the tab when dropped.
  SelectTool::DroppedGunVersion VersionAtDrop(const TGun& grabbed);
  // A committed version (see the source for where it goes).
  void VersionCommitted();
};
