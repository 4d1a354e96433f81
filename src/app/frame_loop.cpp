#include "app/frame_loop.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <type_traits>

#include "app/frame_clock.h"
#include "app/input.h"
#include "app/startup.h"
#include "editor/camera_moves.h"
#include "editor/document.h"
#include "editor/edit_session.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/overview_strip.h"
#include "level/record_kinds.h"
#include "level/sky_follow.h"
#include "platform/tick_clock.h"
#include "platform/x11_input.h"
#include "render/gl_view.h"
#include "render/renderer.h"
#include "render/view_geometry.h"

namespace {
// The readout goes into the session (what a click picks) and the window.
void TakeCursorReadout(TForm1& form, AppState& app, const CursorReadout& readout) {
  app.AppActive = false;
  EditSession& session = form.Session();
  session.Cursor = readout;
  session.DrawnRows = VisibleRows(app.View());
  // Ctrl held turns snapping over for the drag under way; the pointer's own
  // events keep the modifiers current while it moves.
  session.SnapFlipped = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
  session.WorldPerPixel = WorldPerPixel(app.View());  // the handles' reach
  form.ShowCursorReadout(readout);
  app.AppActive = true;
}
}  // namespace

void ReadCursor(TForm1& form, AppState& app) {
  TakeCursorReadout(form, app, app.Render.ReadCursorPixel(app.View()));
}

void PickAtClick(TForm1& form, AppState& app, int x, int y) {
  PickAtPixel(form, app, x, y, form.ViewPickTarget());
}

void PickAtPixel(TForm1& form, AppState& app, int x, int y, PickTarget target) {
  if (!app.EngineReady || app.ViewSurface == nullptr || !app.ViewSurface->HasContext()) return;
  // The cursor is where the click was, whatever the last frame saw.
  app.MouseX = x;
  app.MouseY = y;
  app.ViewSurface->MakeCurrent();
  FollowViewSize(form, app);
  TakeCursorReadout(form, app, app.Render.RenderPickPass(app.View(), form.Document(), target));
  form.FollowCursor();
}

FrameOutcome RunFrame(TForm1& form, AppState& app) {
  if (!app.AppActive || !app.EngineReady) return {};
  FrameOutcome outcome;
  AskInputStatesAhead(app.Input);  // answered while the frame draws, read at its end
  if (const auto caption = AdvanceFrameClock(app))
    form.setWindowTitle(QString::fromStdString(*caption));
  // Written every frame.
  form.ShowSelectedSpriteNumber();
  Level& level = form.Document();
  EditSession& session = form.Session();
  app.ViewSurface->MakeCurrent();
  FollowViewSize(form, app);
  // Animate off: the shown poses stay where they are, and nothing asks for frames.
  // Nor from far away, where objects are marks at their authored places.
  if (app.Animate && !DrawsObjectsAsMarks(app.View()))
    outcome.moving = level.Step(VisibleRows(app.View()), app.FrameDelta);
  TakeCursorReadout(form, app, app.Render.RenderPickPass(app.View(), level, form.ViewPickTarget()));
  form.FollowCursor();
  // Carried objects, and sprites under a handle's drag, are shown where the cursor
  // takes them with no edit announced; so is their putting back, a frame later.
  const bool shownUnannounced =
      form.Selecting().Carried() != nullptr || form.Selecting().Transforming();
  if (shownUnannounced || app.ShownUnannounced) ++app.LevelRevision;
  app.ShownUnannounced = shownUnannounced;
  FollowCameraMove(app.SkyPosition.y, app.SkyCameraY, app.Camera.CameraY, app.ScrollDirection);
  app.SkyCameraY = app.Camera.CameraY;
  FrameView view = app.View();
  if (session.Grid.On) view.GridStep = float(session.Grid.Step);
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    constexpr ObjectKind kind = RecordKind<Record>::kKind;
    view.SetShown(kind, session.Kinds.Shown(kind));
  });
  app.Render.RenderFrame(view, level, PreviewOf(session), form.ViewOutline());
  form.ShowCameraRow(CameraRow(app.Camera));
  form.ShowCameraOnOverview({app.Camera.CameraX, app.Camera.CameraY},
                            float(VisibleHeight(app.View())));
  app.ViewSurface->SwapBuffers();
  const bool mainWindowHasKeys =
      QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr;
  // Escape ends a carry, drag or band, then clears the choice, then closes; the
  // keyboard state is the whole display's, so only while this window has the keys.
  outcome.escapeHeld = ProcessInput(
      app, mainWindowHasKeys,
      [&form] {
        if (!form.CancelAction() && !form.ClearChoice()) form.close();
      },
      [&form, &app] {
        // Only on X are the window's ids the display's.
        return QGuiApplication::platformName() != QLatin1String("xcb") ||
               KeysGoToWindow(app.Input, uint32_t(form.winId()));
      });
  return outcome;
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
  idle_.setSingleShot(true);
  if (pacing_ == FramePacing::Display) idle_.setTimerType(Qt::PreciseTimer);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &FrameLoop::Idle);
  restPoll_.setInterval(kRestPollMs);
  connect(&restPoll_, &QTimer::timeout, this, &FrameLoop::PollAtRest);
  caption_.setSingleShot(true);
  connect(&caption_, &QTimer::timeout, this, &FrameLoop::ShowCountAtRest);
  form_.winId();  // the top-level window exists from here on
  // Every event of the application passes here first: input anywhere may change
  // what the view shows (a list click selects, a field edits, a menu toggles).
  qApp->installEventFilter(this);
  // Changes no input announces: a reload of the level file, an opened level.
  LevelDocument& document = form_.LevelDoc();
  connect(&document, &LevelDocument::contentChanged, this, [this] {
    ++app_.LevelRevision;
    RequestFrame();
  });
  connect(&document, &LevelDocument::objectAffected, this, &FrameLoop::RequestFrame);
}

void FrameLoop::RunFramesManually() {
  manual_ = true;
  idle_.stop();
  restPoll_.stop();
  caption_.stop();
}

bool FrameLoop::ShouldRun() const { return app_.AppActive && app_.EngineReady && !manual_; }

WindowShown FrameLoop::Shown() const {
  if (form_.windowState() & Qt::WindowMinimized) return WindowShown::Minimised;
  // A box or menu of the editor's own having the focus still counts as active.
  return QGuiApplication::applicationState() == Qt::ApplicationActive ? WindowShown::Active
                                                                      : WindowShown::Background;
}

void FrameLoop::Update() {
  if (!ShouldRun()) {
    idle_.stop();
    restPoll_.stop();
    caption_.stop();
    resting_ = false;
  } else if (!idle_.isActive() && !inFrame_) {
    // The frame in progress schedules the next one itself.
    asked_ = true;
    Wake();
  }
}

void FrameLoop::RequestFrame() {
  asked_ = true;
  if (resting_ && ShouldRun() && !inFrame_) Wake();
}

void FrameLoop::Wake() {
  resting_ = false;
  restPoll_.stop();
  caption_.stop();
  const auto now = FramePacer::Clock::now();
  // The first frame after a rest measures no time: drift and spin resume where
  // they stopped rather than jumping by the whole rest.
  app_.CurrentTick = GetTickCount32();
  const NextFrame next = DecideNextFrame(Shown(), {.asked = true}, std::chrono::milliseconds(0),
                                         now - lastFrameStart_);
  if (next.rests) {  // minimised: the restore wakes it
    Rest();
    return;
  }
  pacer_.Restart(now + next.wait);
  idle_.start(next.wait);
}

void FrameLoop::Rest() {
  resting_ = true;
  idle_.stop();
  lastKey_ = KeyOfPicture();
  restPoll_.start();
  caption_.start(int(MsUntilFpsPeriodEnds(app_)) + 1);
}

void FrameLoop::ScheduleNext(const FrameOutcome& outcome) {
  if (!ShouldRun()) {
    idle_.stop();
    return;
  }
  const auto now = FramePacer::Clock::now();
  const FrameCauses causes{.asked = asked_ || outcome.escapeHeld,
                           .scrolling = app_.ScrollDirection != kScrollNone,
                           .moving = outcome.moving};
  const std::chrono::milliseconds pacedWait =
      pacing_ == FramePacing::Display ? pacer_.NextWait(now) : std::chrono::milliseconds(0);
  const NextFrame next = DecideNextFrame(Shown(), causes, pacedWait, now - lastFrameStart_);
  if (next.rests) {
    Rest();
  } else {
    idle_.start(next.wait);
  }
}

void FrameLoop::Idle() {
  // A box opened inside a frame (the error box, the unsaved-changes question after
  // Escape) runs its own event loop, where an unpaced timer fires again: a frame
  // never starts inside another, or a held Escape or a repeating error would stack
  // boxes.
  if (inFrame_) return;
  inFrame_ = true;
  asked_ = false;  // what the frame itself causes asks for nothing
  lastFrameStart_ = FramePacer::Clock::now();
  // One guard per frame: the error box reports, the next call runs the next frame.
  bool finished = false;
  FrameOutcome outcome;
  Guarded(form_.Prompts(), [this, &finished, &outcome] {
    outcome = RunFrame(form_, app_);
    finished = true;
  });
  if (!finished) app_.Escape.Disarm();  // an Escape that closes the error box is its own
  ++framesRun_;
  inFrame_ = false;
  emit frameRan();
  // The box the frame left open, or an error, asks for the next frame too.
  if (!finished) asked_ = true;
  ScheduleNext(outcome);
}

FrameLoop::PictureKey FrameLoop::KeyOfPicture() const {
  const TCamera& camera = app_.Camera;
  const QSize view = app_.ViewSurface != nullptr ? app_.ViewSurface->DeviceSize() : QSize();
  const EditSession& session = form_.Session();
  const Level& level = form_.LevelDoc().Content();
  return {camera.CameraX,       camera.CameraY,  camera.Height,     view.width(),
          view.height(),        app_.MouseX,     app_.MouseY,       app_.ScrollDirection,
          session.CursorInView, session.Grid.On, session.Grid.Step, CountsOf(level)};
}

void FrameLoop::PollAtRest() {
  if (!resting_) return;
  if (EscapeHeldNow(app_.Input) || KeyOfPicture() != lastKey_) RequestFrame();
}

void FrameLoop::ShowCountAtRest() {
  if (!resting_) return;
  const auto caption = CloseFpsPeriod(app_);
  if (!caption) {
    caption_.start(int(MsUntilFpsPeriodEnds(app_)) + 1);
    return;
  }
  form_.setWindowTitle(QString::fromStdString(*caption));
  // Once the count shown is 0, it stays right until the next frame.
  if (app_.Fps.FpsText != "0") caption_.start(int(kFpsPeriodMs));
}

namespace {
// Events that may change what the view shows. The pointer counts over the view,
// or anywhere while a button is held (a slider, a drag out of the view).
bool AsksForFrame(const QObject* watched, const QEvent* event, const QObject* view) {
  switch (event->type()) {
    case QEvent::MouseMove:
      return watched == view || static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ApplicationStateChange:
    case QEvent::WindowStateChange:
      return true;
    case QEvent::Expose:
    case QEvent::Resize:
    case QEvent::Show:
      // Of windows (the view is one); widgets resize in every layout pass.
      return watched->isWindowType();
    default:
      return false;
  }
}
}  // namespace

bool FrameLoop::eventFilter(QObject* watched, QEvent* event) {
  if (AsksForFrame(watched, event, app_.ViewSurface)) RequestFrame();
  // FormClick: a click on the window itself, outside every control, reads the
  // cursor again (from whatever the back buffer holds after the last swap).
  if (watched == form_.centralWidget() && event->type() == QEvent::MouseButtonRelease &&
      app_.EngineReady) {
    Guarded(form_.Prompts(), [this] {
      app_.ViewSurface->MakeCurrent();
      ReadCursor(form_, app_);
    });
  }
  // A shown window is the active one where a window manager activates it. Under a
  // bare X server (Xvfb, no window manager) nobody gives it the focus, so no
  // activate event ever comes and no frame would run: being exposed while not
  // minimized counts as being activated.
  if (watched == form_.windowHandle() && event->type() == QEvent::Expose &&
      form_.windowHandle()->isExposed() && !(form_.windowState() & Qt::WindowMinimized)) {
    app_.AppActive = true;
    Update();
  }
  return QObject::eventFilter(watched, event);
}
