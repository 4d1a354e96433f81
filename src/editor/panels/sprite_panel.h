// The "Спрайты" tab: the sprite catalogue, whose choice starts placing that image,
// the size, angle and spin bars with their typed values, and the readouts of the
// current sprite.
#pragma once

#include "editor/panels/tab_panel.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class TXiButton;

// The tab's controls, by type and by the window's own names: the panel
// declares and names them from this list, and tests reach each by its object
// name. The page itself first.
// clang-format off
#define SPRITE_PANEL_CONTROLS(X) \
  /* "Спрайты". SizeSpin, AngleSpin, SpinSpin: typed values beside the bars. */ \
  X(QWidget, TabSheet1) \
  X(QLabel, Label33) \
  X(QLabel, Label34) \
  X(QLabel, Label35) \
  X(TXiButton, XiButton16) \
  X(TXiButton, XiButton17) \
  X(TXiButton, XiButton18) \
  X(TXiButton, XiButton2) \
  X(QLabel, SpriteTarget) \
  X(TXiButton, XiButton19) \
  X(QLineEdit, Edit4) \
  X(QListWidget, ListBox1) \
  X(QLineEdit, CatalogueFilter) \
  X(QLabel, Label6) \
  X(QLabel, Label7) \
  X(QLabel, Label8) \
  X(QLabel, LLW) \
  X(QLabel, LLH) \
  X(QSlider, TrackBar1) \
  X(QSlider, TrackBar2) \
  X(QSlider, TrackBar3) \
  X(QDoubleSpinBox, SizeSpin) \
  X(QSpinBox, AngleSpin) \
  X(QSpinBox, SpinSpin)
// clang-format on

class SpritePanel : public TabPanel {
  Q_OBJECT
 public:
  SpritePanel(QTabWidget* pages, const PanelContext& context);

#define SPRITE_PANEL_DECLARE_CONTROL(Type, Name) Type* Name = nullptr;
  SPRITE_PANEL_CONTROLS(SPRITE_PANEL_DECLARE_CONTROL)
#undef SPRITE_PANEL_DECLARE_CONTROL

  void ShowSelection() override;
  std::optional<PlaceTool::Placed> NextObject() override;
  QLineEdit* NumberBox() const override { return Edit4; }
  std::vector<Field> Fields() const override;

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
