#include "app/frame_loop.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "app/frame_clock.h"
#include "app/input.h"
#include "app/startup.h"
#include "editor/camera_moves.h"
#include "editor/edit_session.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/overview_strip.h"
#include "level/sky_follow.h"
#include "platform/x11_input.h"
#include "render/gl_view.h"
#include "render/renderer.h"
#include "render/view_geometry.h"

namespace {
// The readout goes into the session (what a click picks) and the window.
void TakeCursorReadout(TForm1& form, AppState& app, const CursorReadout& readout) {
  app.AppActive = false;
  form.Session().Cursor = readout;
  form.ShowCursorReadout(readout);
  app.AppActive = true;
}
}  // namespace

void ReadCursor(TForm1& form, AppState& app) {
  TakeCursorReadout(form, app, app.Render.ReadCursorPixel(app.View()));
}

void PickAtClick(TForm1& form, AppState& app, int x, int y) {
  if (!app.EngineReady || app.ViewSurface == nullptr || !app.ViewSurface->HasContext()) return;
  // The cursor is where the click was, whatever the last frame saw.
  app.MouseX = x;
  app.MouseY = y;
  app.ViewSurface->MakeCurrent();
  FollowViewSize(form, app);
  TakeCursorReadout(form, app,
                    app.Render.RenderPickPass(app.View(), form.Document(), form.ViewPickTarget()));
  form.FollowCursor();
}

void RunFrame(TForm1& form, AppState& app) {
  if (!app.AppActive || !app.EngineReady) return;
  AskInputStatesAhead();  // answered while the frame draws, read at its end
  if (const auto caption = AdvanceFrameClock(app))
    form.setWindowTitle(QString::fromStdString(*caption));
  // Written every frame.
  form.ShowSelectedSpriteNumber();
  Level& level = form.Document();
  EditSession& session = form.Session();
  app.ViewSurface->MakeCurrent();
  FollowViewSize(form, app);
  level.Step(VisibleRows(app.View()), app.FrameDelta);
  TakeCursorReadout(form, app, app.Render.RenderPickPass(app.View(), level, form.ViewPickTarget()));
  form.FollowCursor();
  FollowCameraMove(app.SkyPosition.y, app.SkyCameraY, app.Camera.CameraY, app.ScrollDirection);
  app.SkyCameraY = app.Camera.CameraY;
  FrameView view = app.View();
  if (session.Grid.On) view.GridStep = float(session.Grid.Step);
  app.Render.RenderFrame(view, level, PreviewOf(session), form.ViewOutline());
  form.ShowCameraRow(CameraRow(app.Camera));
  form.ShowCameraOnOverview({app.Camera.CameraX, app.Camera.CameraY},
                            float(VisibleHeight(app.View())));
  app.ViewSurface->SwapBuffers();
  const bool mainWindowHasKeys =
      QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr;
  // Escape ends a carry, drag or band, then clears the choice, then closes; the
  // keyboard state is the whole display's, so only while this window has the keys.
  ProcessInput(
      app, mainWindowHasKeys,
      [&form] {
        if (!form.CancelAction() && !form.ClearChoice()) form.close();
      },
      [&form] {
        // Only on X are the window's ids the display's.
        return QGuiApplication::platformName() != QLatin1String("xcb") ||
               KeysGoToWindow(uint32_t(form.winId()));
      });
}

namespace {
double RefreshRateOf(const TForm1& form) {
  const QScreen* screen = form.screen();
  return screen != nullptr ? screen->refreshRate() : 0.0;
}
}  // namespace

FrameLoop::FrameLoop(TForm1& form, AppState& app, FramePacing pacing)
    : form_(form), app_(app), pacing_(pacing), pacer_(RefreshRateOf(form)) {
  // A swap interval of 1 already waits for the display where the driver honours
  // it; Xvfb and Mesa's software renderer do not, hence the timer as well.
  if (pacing_ == FramePacing::Display) {
    idle_.setSingleShot(true);
    idle_.setTimerType(Qt::PreciseTimer);
  }
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &FrameLoop::Idle);
  form_.winId();  // the top-level window exists from here on, so it can be watched
  form_.windowHandle()->installEventFilter(this);
  form_.centralWidget()->installEventFilter(this);
}

void FrameLoop::RunFramesManually() {
  manual_ = true;
  idle_.stop();
}

bool FrameLoop::ShouldRun() const { return app_.AppActive && app_.EngineReady && !manual_; }

void FrameLoop::Update() {
  if (!ShouldRun()) {
    idle_.stop();
  } else if (!idle_.isActive() && !inFrame_) {
    // The frame in progress schedules the next one itself.
    pacer_.Restart(FramePacer::Clock::now());
    idle_.start(0);
  }
}

void FrameLoop::ScheduleNext() {
  if (!ShouldRun()) {
    idle_.stop();
  } else if (pacing_ == FramePacing::Display) {
    idle_.start(pacer_.NextWait(FramePacer::Clock::now()));
  } else if (!idle_.isActive()) {
    idle_.start(0);
  }
}

void FrameLoop::Idle() {
  // A box opened inside a frame (the error box, the unsaved-changes question after
  // Escape) runs its own event loop, where an unpaced timer fires again: a frame
  // never starts inside another, or a held Escape or a repeating error would stack
  // boxes.
  if (inFrame_) return;
  inFrame_ = true;
  // One guard per frame: the error box reports, the next call runs the next frame.
  bool finished = false;
  Guarded([this, &finished] {
    RunFrame(form_, app_);
    finished = true;
  });
  if (!finished) app_.Escape.Disarm();  // an Escape that closes the error box is its own
  ++framesRun_;
  inFrame_ = false;
  ScheduleNext();
}

bool FrameLoop::eventFilter(QObject* watched, QEvent* event) {
  // FormClick: a click on the window itself, outside every control, reads the
  // cursor again (from whatever the back buffer holds after the last swap).
  if (watched == form_.centralWidget() && event->type() == QEvent::MouseButtonRelease &&
      app_.EngineReady) {
    Guarded([this] {
      app_.ViewSurface->MakeCurrent();
      ReadCursor(form_, app_);
    });
  }
  // A shown window is the active one where a window manager activates it. Under a
  // bare X server (Xvfb, no window manager) nobody gives it the focus, so no
  // activate event ever comes and no frame would run: being exposed while not
  // minimized counts as being activated.
  if (event->type() == QEvent::Expose && form_.windowHandle()->isExposed() &&
      !(form_.windowState() & Qt::WindowMinimized)) {
    app_.AppActive = true;
    Update();
  }
  return QObject::eventFilter(watched, event);
}
