// The wheel over the view and Page Up, Page Down, Home and End move the camera;
// the arrow keys nudge the selected object (Shift: ten times as far). Keys act
// while the window or the view has the focus; a control that takes these keys
// itself (a line edit, a list, a combo box, a slider, a spin box) keeps them.
#pragma once

#include <QObject>

#include "app/app_state.h"

class TForm1;

class CameraKeys : public QObject {
  Q_OBJECT
 public:
  // Watches the application's key presses for the form's window.
  CameraKeys(TForm1& form, AppState& app);
  ~CameraKeys() override;

  // A wheel turn over the view (GlView::wheelTurned).
  void WheelTurned(double notches, bool shift);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& form_;
  AppState& app_;
};
