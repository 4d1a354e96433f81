// The level view: a native window with a double-buffered RGBA OpenGL surface with a
// depth buffer (compatibility profile, fixed-function). Frames are drawn outside
// paint events: MakeCurrent, draw, read back, SwapBuffers.
#pragma once

#include <QWindow>

class QOpenGLContext;

// Views made from here on swap without waiting for the display's refresh, even where
// the driver would wait: for the modes that measure or soak frames back to back.
void SwapWithoutWaiting();

// How far a pressed pointer may move, in pixels, and still make a click.
constexpr int kClickSlop = 3;

class GlView : public QWindow {
  Q_OBJECT

 public:
  explicit GlView(QWindow* parent = nullptr);
  ~GlView() override;

  // Creates the context, makes it current and sets the initial drawing state.
  // False when no context could be made; drawing then has no effect.
  bool CreateContext();
  void MakeCurrent();
  // Presents the back buffer; skipped while the window is not exposed.
  void SwapBuffers();
  void DeleteContext();
  bool HasContext() const;
  // The view's size in device pixels, what the viewport spans.
  QSize DeviceSize() const;

  // Positions in the signals are device pixels from the view's top left corner, as
  // the viewport counts them: on a screen with more than one device pixel per
  // logical pixel the view draws and picks at full resolution.
 signals:
  void mouseMoved(int x, int y);
  // The left button went down over the view, with Shift and Alt held or not.
  void pressed(int x, int y, bool shift, bool alt);
  // The left button pressed over the view went up, at (x, y) kept inside the view;
  // dragged when the pointer went farther than kClickSlop pixels from the press
  // (else the two make a click), inside when it went up over the view.
  void released(int x, int y, bool dragged, bool inside);
  // The right button went down over the view, at (x, y) and at `global` on screen.
  void contextMenuAsked(int x, int y, QPoint global);
  // The wheel turned over the view: notches (positive away from the designer),
  // and whether Shift was held.
  void wheelTurned(double notches, bool shift);
  // The wheel turned with Ctrl held: notches (positive away from the designer) of
  // zoom about the pointer at (x, y).
  void zoomWheelTurned(double notches, int x, int y);
  // The pointer came over the view (true) or left it (false).
  void pointerOver(bool inside);
  // A pan: the middle button, or the left one while the pan key is held, went
  // down at (x, y); the pointer moved to (x, y) with it held; it came up. The
  // button's press and release are then no click and no drag of the tools.
  void panStarted(int x, int y);
  void panMoved(int x, int y);
  void panEnded();

 public:
  // The key that turns a left drag into a pan (Space) is down or up; the view
  // takes no keys itself, so the application tells it.
  void SetPanKeyHeld(bool held) { panKeyHeld_ = held; }
  bool Panning() const { return panButton_ != Qt::NoButton; }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QPoint DevicePoint(QPointF logical) const;

  QOpenGLContext* context_ = nullptr;
  bool leftPressed_ = false;
  QPoint pressedAt_;
  bool dragged_ = false;
  bool panKeyHeld_ = false;
  Qt::MouseButton panButton_ = Qt::NoButton;  // the button of the pan under way
};
