/*
 * Turns key presses, wheel turns and zoom commands into changes of the shared camera, or into
 * nudges of the selected object. Presses arrive through an application-wide event filter, which
 * tries the arrow keys first and the camera keys after them. Zooms set the height through
 * SetCameraHeight, except FitLevel, which replaces the whole camera. Both restart one timer, so a
 * burst of zooming stores only its final height.
 */
#include "app/camera_keys.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <optional>

#include "editor/camera_moves.h"
#include "editor/editor_settings.h"
#include "editor/main_window.h"
#include "level/level_extent.h"
#include "render/view_geometry.h"

namespace {

std::optional<CameraKey> CameraKeyOf(const QKeyEvent& event) {
  // With Ctrl or Alt the key is someone else's shortcut.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return std::nullopt;
  switch (event.key()) {
    case Qt::Key_PageUp:
      return CameraKey::PageUp;
    case Qt::Key_PageDown:
      return CameraKey::PageDown;
    case Qt::Key_Home:
      return CameraKey::Home;
    case Qt::Key_End:
      return CameraKey::End;
    default:
      return std::nullopt;
  }
}

// World units an arrow key moves the selected object, and with Shift.
constexpr float kNudgeStep = 0.01f;
constexpr float kNudgeShiftStep = 0.1f;

// The move an arrow key asks for: up is forward along the level (+Y), right is +X.
std::optional<TPoint2f> NudgeOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return std::nullopt;
  // Shift only changes the step: Up gives {0, 0.01}, Shift+Up {0, 0.1}.
  const float step = event.modifiers() & Qt::ShiftModifier ? kNudgeShiftStep : kNudgeStep;
  switch (event.key()) {
    case Qt::Key_Up:
      return TPoint2f{0, step};
    case Qt::Key_Down:
      return TPoint2f{0, -step};
    case Qt::Key_Left:
      return TPoint2f{-step, 0};
    case Qt::Key_Right:
      return TPoint2f{step, 0};
    default:
      return std::nullopt;
  }
}

// A null widget, when nothing has the focus, fails each cast and gives false.
bool TakesNavigationKeys(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

}  // namespace

CameraKeys::CameraKeys(TForm1& form, AppState& app) : form_(form), app_(app) {
  qApp->installEventFilter(this);
  storeZoom_.setSingleShot(true);
  storeZoom_.setInterval(kStoreZoomAfterMs);
  connect(&storeZoom_, &QTimer::timeout, this, [this] { StoreCameraHeight(app_.Camera.Height); });
}

CameraKeys::~CameraKeys() {
  // Stores a height still waiting for the timer; app_ must therefore outlive this object.
  if (storeZoom_.isActive()) StoreCameraHeight(app_.Camera.Height);
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

void CameraKeys::WheelTurned(double notches, bool shift) {
  app_.Camera.CameraY = CameraAfterWheel(app_.Camera.CameraY, notches, shift);
}

void CameraKeys::SetCameraHeight(float height, std::optional<QPoint> kept) {
  // Taken before the camera changes, so CameraKeepingPixel gets the old height in the view and the
  // new one beside it.
  const FrameView view = app_.View();
  if (kept) {
    app_.Camera = CameraKeepingPixel(view, height, kept->x(), kept->y());
  } else {
    // X is clamped for the new height; Y stays as it was.
    app_.Camera.CameraX = ClampCameraX(view.Camera.CameraX, view, height);
    app_.Camera.Height = height;
  }
  storeZoom_.start();
}

void CameraKeys::ZoomAt(double steps, int x, int y) {
  SetCameraHeight(CameraHeightAfterZoom(app_.Camera.Height, steps), QPoint(x, y));
}

void CameraKeys::ZoomAboutCentre(double steps) {
  SetCameraHeight(CameraHeightAfterZoom(app_.Camera.Height, steps), std::nullopt);
}

void CameraKeys::ZoomToActualSize() {
  // Must come before the call, which clamps the X it finds.
  app_.Camera.CameraX = 0;
  SetCameraHeight(kCameraHeight, std::nullopt);
}

void CameraKeys::FitLevel() {
  app_.Camera = CameraFittingLevel(app_.View(), OccupiedLength(form_.Document()));
  storeZoom_.start();
}

bool CameraKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !app_.EngineReady) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  // Presses for other top-level windows, such as dialogs, pass through untouched.
  if (widget == nullptr || widget->window() != &form_) return false;
  const auto& keyEvent = *static_cast<QKeyEvent*>(event);
  // Asks the focus widget, not watched: a press the focused control ignores is offered to its
  // parents, which would not match.
  if (TakesNavigationKeys(QApplication::focusWidget())) return false;
  if (const auto nudge = NudgeOf(keyEvent)) {
    form_.Nudge(nudge->x, nudge->y, keyEvent.isAutoRepeat());
    return true;
  }
  const std::optional<CameraKey> key = CameraKeyOf(keyEvent);
  if (!key) return false;
  app_.Camera.CameraY = CameraAfterKey(*key, app_.Camera.CameraY, float(VisibleHeight(app_.View())),
                                       form_.Document());
  // Returning true ends delivery, so the same press is not offered to a parent widget and does not
  // move the camera twice.
  return true;
}
