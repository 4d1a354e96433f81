// The "Генераторы" tab: the generator's random X, kind and variant lists,
// frequency and quantity, and the readouts of the current generator.
#pragma once

#include <QStringList>

#include "editor/panels/tab_panel.h"
#include "editor/window_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TXiButton;

class GeneratorPanel : public TabPanel {
  Q_OBJECT
 public:
  GeneratorPanel(QWidget* page, const PanelContext& context);

#define GENERATOR_PANEL_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
  GENERATOR_PANEL_CONTROLS(GENERATOR_PANEL_DECLARE_CONTROL)
#undef GENERATOR_PANEL_DECLARE_CONTROL

  void ShowSelection() override;
  std::optional<PlaceTool::Placed> NextObject() override;
  QLineEdit* NumberBox() const override { return Edit1; }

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
