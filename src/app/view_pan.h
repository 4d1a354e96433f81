// Moving the view by hand: a drag with the middle button, or with the left one
// while Space is held, pans the camera (editor/pan_gesture.h). Space is read
// from the application's key events, since the view takes no keys itself.
#pragma once

#include <QObject>
#include <optional>

#include "app/app_state.h"
#include "editor/pan_gesture.h"

class TForm1;
class GlView;

class ViewPan : public QObject {
  Q_OBJECT
 public:
  // Watches the application's key events for the form's window.
  ViewPan(TForm1& form, AppState& app);
  ~ViewPan() override;
  // Follows the view's pan signals from now on.
  void Connect(GlView& view);
  bool Panning() const { return start_.has_value(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetSpaceHeld(bool held);

  TForm1& form_;
  AppState& app_;
  GlView* view_ = nullptr;
  std::optional<PanStart> start_;
  TCamera panned_;             // the camera the pan last set
  int lastX_ = 0, lastY_ = 0;  // the pointer's last view pixel
};
