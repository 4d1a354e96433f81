/*
 * Joins two inputs into one camera pan. An application-wide event filter turns Space into the
 * view's pan-key flag, and the view's start, move and end signals drive the camera in AppState.
 * Each move is computed from the stored start rather than added to the last move, and start_ holds
 * a value only while a pan runs. Until Connect supplies a view, Space has no effect.
 */
#include "app/view_pan.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include "editor/main_window.h"
#include "render/gl_view.h"

namespace {
// Space typed into a field is text, not the pan key.
bool TakesText(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget);
}

// Exact comparison suits this use: panned_ is a copy of the camera last set, so any difference
// means other code changed it.
bool SameCamera(const TCamera& a, const TCamera& b) {
  return a.CameraX == b.CameraX && a.CameraY == b.CameraY && a.Height == b.Height &&
         a.NearPlane == b.NearPlane && a.FarPlane == b.FarPlane;
}
}  // namespace

ViewPan::ViewPan(TForm1& form, AppState& app) : form_(form), app_(app) {
  qApp->installEventFilter(this);
}

ViewPan::~ViewPan() {
  // qApp is null once the application object is gone.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

void ViewPan::Connect(GlView& view) {
  view_ = &view;
  connect(&view, &GlView::panStarted, this, [this](int x, int y) {
    start_ = PanStart{app_.View(), x, y};
    panned_ = app_.Camera;
    lastX_ = x, lastY_ = y;
  });
  connect(&view, &GlView::panMoved, this, [this](int x, int y) {
    if (!start_) return;
    // The wheel or a key moved the view meanwhile: the pan goes on from there
    // rather than undoing that move.
    if (!SameCamera(app_.Camera, panned_)) start_ = PanStart{app_.View(), lastX_, lastY_};
    app_.Camera = panned_ = CameraAfterPan(*start_, x, y);
    lastX_ = x, lastY_ = y;
  });
  connect(&view, &GlView::panEnded, this, [this] { start_.reset(); });
}

void ViewPan::SetSpaceHeld(bool held) {
  if (view_ != nullptr) view_->SetPanKeyHeld(held);
}

bool ViewPan::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      const auto* widget = qobject_cast<const QWidget*>(watched);
      // The filter sees events for every object in the application, so non-widgets and other
      // windows are skipped.
      if (key.key() != Qt::Key_Space || key.isAutoRepeat() || widget == nullptr ||
          widget->window() != &form_)
        break;
      // Release clears the flag whatever has the focus; otherwise a focus change into a text field
      // during the hold would leave it set.
      if (event->type() == QEvent::KeyRelease) {
        SetSpaceHeld(false);
      } else if (!TakesText(QApplication::focusWidget())) {
        SetSpaceHeld(true);
      }
      break;
    }
    case QEvent::ApplicationDeactivate:
      // Its release would go to another program.
      SetSpaceHeld(false);
      break;
    default:
      break;
  }
  // Nothing is consumed, so Space still reaches its widget.
  return false;
}
