#include "app/frame_loop.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include "app/frame_clock.h"
#include "app/globals.h"
#include "app/input.h"
#include "app/startup.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"
#include "platform/gl_view.h"
#include "render/passes.h"

void ReadCursor(TForm1& form) {
  AppActive = false;
  const CursorReadout readout = ReadCursorPixel();
  SetReadout(form.Label1, SingleText(readout.world.x));
  SetReadout(form.Label2, SingleText(readout.world.y));
  SetReadout(form.Label3, SingleText(readout.world.z));
  SetReadout(form.Label4, IntText(readout.picked));
  AppActive = true;
}

void RunFrame(TForm1& form) {
  if (!AppActive || !EngineReady) return;
  if (const auto caption = AdvanceFrameClock())
    form.setWindowTitle(QString::fromStdString(*caption));
  // Written every frame; skipping an equal text keeps the edit's cursor and undo.
  const QString selected = IntText(SelectedSprite);
  if (form.Edit4->text() != selected) form.Edit4->setText(selected);
  ViewSurface->MakeCurrent();
  RenderPickPass();
  ReadCursor(form);
  RenderFrame();
  SetReadout(form.Label5, IntText(CameraRow()));
  ViewSurface->SwapBuffers();
  ProcessInput([&form] { form.close(); });
}

namespace {
double RefreshRateOf(const TForm1& form) {
  const QScreen* screen = form.screen();
  return screen != nullptr ? screen->refreshRate() : 0.0;
}
}  // namespace

FrameLoop::FrameLoop(TForm1& form, FramePacing pacing)
    : form_(form), pacing_(pacing), pacer_(RefreshRateOf(form)) {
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

bool FrameLoop::ShouldRun() const { return AppActive && EngineReady && !manual_; }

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
  Guarded([this] { RunFrame(form_); });
  ++framesRun_;
  inFrame_ = false;
  ScheduleNext();
}

bool FrameLoop::eventFilter(QObject* watched, QEvent* event) {
  // FormClick: a click on the window itself, outside every control, reads the
  // cursor again (from whatever the back buffer holds after the last swap).
  if (watched == form_.centralWidget() && event->type() == QEvent::MouseButtonRelease &&
      EngineReady) {
    Guarded([this] {
      ViewSurface->MakeCurrent();
      ReadCursor(form_);
    });
  }
  // A shown window is the active one where a window manager activates it. Under a
  // bare X server (Xvfb, no window manager) nobody gives it the focus, so no
  // activate event ever comes and no frame would run: being exposed while not
  // minimized counts as being activated.
  if (event->type() == QEvent::Expose && form_.windowHandle()->isExposed() &&
      !(form_.windowState() & Qt::WindowMinimized)) {
    AppActive = true;
    Update();
  }
  return QObject::eventFilter(watched, event);
}
