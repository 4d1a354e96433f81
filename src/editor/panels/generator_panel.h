// The "Генераторы" tab: the generator's random X, kind and variant lists,
// frequency and quantity, and the readouts of the current generator.
#pragma once

#include <QStringList>

#include "editor/panels/tab_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TXiButton;

// The tab's controls, by type and by the window's own names: the panel
// declares and names them from this list, and tests reach each by its object
// name. The page itself first.
// clang-format off
#define GENERATOR_PANEL_CONTROLS(X) \
  /* "Генераторы" */ \
  X(QWidget, TabSheet2) \
  X(QLabel, GeneratorTarget) \
  X(QLabel, Label9) \
  X(QLabel, Label10) \
  X(QLabel, Label13) \
  X(QLabel, Label14) \
  X(TXiButton, XiButton4) \
  X(TXiButton, XiButton5) \
  X(TXiButton, XiButton6) \
  X(TXiButton, XiButton9) \
  X(TXiButton, XiButton7) \
  X(TXiButton, XiButton8) \
  X(QLineEdit, Edit1) \
  X(QLineEdit, Edit2) \
  X(QLineEdit, Edit3) \
  X(QCheckBox, CheckBox1) \
  X(QComboBox, ComboBox1) \
  X(QComboBox, ComboBox2)
// clang-format on

class GeneratorPanel : public TabPanel {
  Q_OBJECT
 public:
  GeneratorPanel(QTabWidget* pages, const PanelContext& context);

#define GENERATOR_PANEL_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
  GENERATOR_PANEL_CONTROLS(GENERATOR_PANEL_DECLARE_CONTROL)
#undef GENERATOR_PANEL_DECLARE_CONTROL

  void ShowSelection() override;
  std::optional<PlaceTool::Placed> NextObject() override;
  QLineEdit* NumberBox() const override { return Edit1; }
  std::vector<Field> Fields() const override;

  // The generator kinds and variant captions into the two lists.
  void FillLists(const QStringList& kinds, const QStringList& variants);
  // "Рендом по X" changed: showing a generator sets the box, which is no edit.
  void RandomXChanged();
  // The designer chose in either list; each writes its own field.
  void ListChosen(const QComboBox* box);
  // Frequency or quantity committed; a text that is no valid number stays
  // marked on its box and changes nothing.
  void NumberCommitted(QLineEdit* edit);
};
