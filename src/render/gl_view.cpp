/*
 * Sets up a window's OpenGL 2.1 context and turns Qt's mouse and wheel events into signals in
 * device pixels. Until CreateContext has made a context, MakeCurrent, SwapBuffers and
 * DeleteContext do nothing. The press, move and release handlers share the press and pan state,
 * which lets a left press and a pan exclude each other: whichever starts first holds until its own
 * button comes up.
 */
#include "render/gl_view.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "render/renderer.h"

namespace {
constexpr int kColourBits = 8;
constexpr int kDepthBits = 24;
constexpr int kGlMajor = 2, kGlMinor = 1;

QSurfaceFormat ViewFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(kGlMajor, kGlMinor);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRedBufferSize(kColourBits);
  format.setGreenBufferSize(kColourBits);
  format.setBlueBufferSize(kColourBits);
  format.setAlphaBufferSize(kColourBits);
  format.setDepthBufferSize(kDepthBits);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  // The application's choice: Qt's default of 1 waits for the display's refresh
  // where the driver honours it; SwapWithoutWaiting sets 0 as the default.
  format.setSwapInterval(QSurfaceFormat::defaultFormat().swapInterval());
  return format;
}
}  // namespace

// Changes only Qt's process-wide default. ViewFormat reads it while a GlView is constructed, so
// views that already exist keep their interval.
void SwapWithoutWaiting() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSwapInterval(0);
  QSurfaceFormat::setDefaultFormat(format);
}

GlView::GlView(QWindow* parent) : QWindow(parent) {
  setSurfaceType(QSurface::OpenGLSurface);
  setFormat(ViewFormat());
  // Keys stay with the widgets (and the polled keyboard) instead of dying here.
  setFlag(Qt::WindowDoesNotAcceptFocus, true);
}

// Deletes the context while the window is still whole; left to the parent's clean-up of its
// children, it would go only after this class's part had ended.
GlView::~GlView() { DeleteContext(); }

bool GlView::CreateContext() {
  if (context_ == nullptr) {
    // The native window must exist before the context can be made current on it.
    if (!handle()) create();
    context_ = new QOpenGLContext(this);
    context_->setFormat(requestedFormat());
    if (!context_->create()) {
      delete context_;
      // Back to null, so HasContext stays false and a later call tries again.
      context_ = nullptr;
      return false;
    }
  }
  // A repeated call keeps the existing context and only sets the drawing state anew.
  if (!context_->makeCurrent(this)) return false;
  InitialGlState();
  return true;
}

void GlView::MakeCurrent() {
  if (context_ != nullptr) context_->makeCurrent(this);
}

void GlView::SwapBuffers() {
  if (context_ != nullptr && isExposed()) context_->swapBuffers(this);
}

void GlView::DeleteContext() {
  if (context_ == nullptr) return;
  context_->doneCurrent();
  delete context_;
  context_ = nullptr;
}

bool GlView::HasContext() const { return context_ != nullptr; }

QSize GlView::DeviceSize() const { return size() * devicePixelRatio(); }

// Floors rather than casts, so points just left of or above the view stay outside: at ratio 1.5,
// -0.5 becomes -0.75 and then -1, where a cast would give 0.
QPoint GlView::DevicePoint(QPointF logical) const {
  const double ratio = devicePixelRatio();
  return {int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio))};
}

bool GlView::event(QEvent* event) {
  if (event->type() == QEvent::Enter) emit pointerOver(true);
  if (event->type() == QEvent::Leave) emit pointerOver(false);
  // The base class dispatches to the mouse and wheel handlers, so every event has to go on to it.
  return QWindow::event(event);
}

void GlView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = DevicePoint(event->position());
  // The slop grows with the pixel ratio: at ratio 2 a move of (4, 2) still clicks and (4, 3)
  // drags. Once set, dragged_ stays set until the next press, even if the pointer returns.
  if (leftPressed_ && (p - pressedAt_).manhattanLength() > kClickSlop * devicePixelRatio())
    dragged_ = true;
  emit mouseMoved(p.x(), p.y());
  if (Panning()) emit panMoved(p.x(), p.y());
}

void GlView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = DevicePoint(event->position());
  if (event->button() == Qt::RightButton) {
    emit contextMenuAsked(p.x(), p.y(), event->globalPosition().toPoint());
    return;
  }
  // The pan key counts only at the press; letting it go during a pan does not end the pan.
  const bool panButton =
      event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && panKeyHeld_);
  if (panButton && !Panning() && !leftPressed_) {
    panButton_ = event->button();
    emit panStarted(p.x(), p.y());
    return;
  }
  if (event->button() != Qt::LeftButton || Panning()) return;
  leftPressed_ = true;
  dragged_ = false;
  pressedAt_ = p;
  emit pressed(p.x(), p.y(), event->modifiers() & Qt::ShiftModifier,
               event->modifiers() & Qt::AltModifier);
}

void GlView::mouseReleaseEvent(QMouseEvent* event) {
  // Only the button that began the pan ends it.
  if (Panning() && event->button() == panButton_) {
    panButton_ = Qt::NoButton;
    emit panEnded();
    return;
  }
  if (event->button() != Qt::LeftButton || !leftPressed_) return;
  leftPressed_ = false;
  const QPoint p = DevicePoint(event->position());
  // Measured again here, as the release may lie farther out than the last move reported.
  const bool dragged =
      dragged_ || (p - pressedAt_).manhattanLength() > kClickSlop * devicePixelRatio();
  const QSize device = DeviceSize();
  // Tested before clamping: in a view 800 wide, a release at x = 805 is reported at 799 with
  // inside false. The inner max keeps the clamp's bounds in order for an empty view.
  const bool inside = QRect(QPoint(0, 0), device).contains(p);
  emit released(std::clamp(p.x(), 0, std::max(device.width() - 1, 0)),
                std::clamp(p.y(), 0, std::max(device.height() - 1, 0)), dragged, inside);
}

void GlView::wheelEvent(QWheelEvent* event) {
  constexpr double kEighthsPerNotch = 120.0;
  // Some systems turn Shift+wheel into a sideways turn: either axis counts.
  const QPoint delta = event->angleDelta();
  // Fine-grained wheels send parts of a notch: 60 gives 0.5.
  const int eighths = delta.y() != 0 ? delta.y() : delta.x();
  if (event->modifiers() & Qt::ControlModifier) {
    const QPoint p = DevicePoint(event->position());
    emit zoomWheelTurned(eighths / kEighthsPerNotch, p.x(), p.y());
  } else {
    emit wheelTurned(eighths / kEighthsPerNotch, event->modifiers() & Qt::ShiftModifier);
  }
  event->accept();
}
