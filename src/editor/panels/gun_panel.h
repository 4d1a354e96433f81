// The "Пушки" tab: the gun version and the readouts of the current gun.
#pragma once

#include "editor/panels/tab_panel.h"

class QLabel;
class QLineEdit;
class TXiButton;

// The tab's controls, by type and by the window's own names: the panel
// declares and names them from this list, and tests reach each by its object
// name. The page itself first.
// clang-format off
#define GUN_PANEL_CONTROLS(X) \
  /* "Пушки" */ \
  X(QWidget, TabSheet3) \
  X(QLabel, GunTarget) \
  X(QLabel, Label15) \
  X(QLabel, Label12) \
  X(QLabel, Label11) \
  X(TXiButton, XiButton11) \
  X(TXiButton, XiButton10) \
  X(TXiButton, XiButton12) \
  X(TXiButton, XiButton13) \
  X(TXiButton, XiButton14) \
  X(TXiButton, XiButton15) \
  X(QLineEdit, Edit5) \
  X(QLineEdit, Edit6)
// clang-format on

class GunPanel : public TabPanel {
  Q_OBJECT
 public:
  GunPanel(QTabWidget* pages, const PanelContext& context);

#define GUN_PANEL_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
  GUN_PANEL_CONTROLS(GUN_PANEL_DECLARE_CONTROL)
#undef GUN_PANEL_DECLARE_CONTROL

  void ShowSelection() override;
  std::optional<PlaceTool::Placed> NextObject() override;
  QLineEdit* NumberBox() const override { return Edit5; }
  std::vector<Field> Fields() const override;
  // Carried guns take the version typed into the tab when dropped.
  DropEdit AtDrop(int32_t grabbed) override;

  // The version now typed goes to the template; its look comes with the version
  // when the gun is added.
  void PrepareTemplate();
  // A committed version (see the source for where it goes).
  void VersionCommitted();
};
