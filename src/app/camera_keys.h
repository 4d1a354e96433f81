// The wheel over the view and Page Up, Page Down, Home and End move the camera;
// Ctrl+wheel and the View menu's zoom commands raise and lower it; the arrow keys
// nudge the selected object (Shift: ten times as far). Keys act while the window
// or the view has the focus; a control that takes these keys itself (a line edit,
// a list, a combo box, a slider, a spin box) keeps them. Every zoom is kept in the
// user's settings, once the zooming pauses.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <optional>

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
  // Zoom steps (positive: in) about view pixel (x, y), which keeps the level point
  // under it (GlView::zoomWheelTurned); about the view's centre (the View menu);
  // back to actual size over the level's middle line, the view the game shows.
  void ZoomAt(double steps, int x, int y);
  void ZoomAboutCentre(double steps);
  void ZoomToActualSize();
  // The whole level in view (View > Fit Level): from 0 to its farthest object.
  void FitLevel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The camera at a new height, keeping the level point under view pixel kept,
  // or the view's centre when none is given.
  void SetCameraHeight(float height, std::optional<QPoint> kept);

  TForm1& form_;
  AppState& app_;
  // A fine wheel zooms dozens of times a second: the settings file is written
  // once the zoom has rested this long, and when the keys go.
  static constexpr int kStoreZoomAfterMs = 500;
  QTimer storeZoom_;
};
