// The "Спрайты" tab: the sprite catalogue, whose choice starts placing that image,
// the size, angle and spin bars with their typed values, and the readouts of the
// current sprite.
#pragma once

#include "editor/panels/tab_panel.h"
#include "editor/window_controls.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class TXiButton;

class SpritePanel : public TabPanel {
  Q_OBJECT
 public:
  SpritePanel(QWidget* page, const PanelContext& context);

#define SPRITE_PANEL_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
  SPRITE_PANEL_CONTROLS(SPRITE_PANEL_DECLARE_CONTROL)
#undef SPRITE_PANEL_DECLARE_CONTROL

  void ShowSelection() override;
  std::optional<PlaceTool::Placed> NextObject() override;
  QLineEdit* NumberBox() const override { return Edit4; }

  // The catalogue image on the list's current line becomes the template, and
  // sprites are placed with it.
  void ChooseListedImage();
  // Each bar changes only what it shows.
  void SizeBarMoved();
  void AngleBarMoved();
  void SpinBarMoved();
  // The current sprite's number into the number box, as every frame does.
  void ShowCurrentNumber();

  // The size bar's position is the sprite's width x this (two decimals).
  static constexpr float kSizeBarScale = 100.0f;

 signals:
  // A catalogue line chosen by the designer (a click, or the keyboard), once.
  void imageChosen();

 private:
  void BuildTypedValues();
  void ConnectOwnControls();
  void WriteSize(float width, float height);
  void SetBarsFrom(const TXObject& sprite);

  int rowChosenByPress_ = -1;  // the list row a mouse press made current, until its release
};
