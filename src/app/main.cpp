// tarvelon-editor: the level editor's entry point.
//   tarvelon-editor [FILE.map] [--unpaced]            opens the editor, then the level; frames
//                                                     come at the display's refresh rate, or
//                                                     back to back with --unpaced
//   tarvelon-editor --bench-frames N [--map FILE] [--bench-mode MODE]
//                                                     start-up, N frames as fast as
//                                                     possible (cursor at the view's centre,
//                                                     MODE sprite-place or sprite-select),
//                                                     timings on stdout, exit
//   tarvelon-editor --bench-idle SECONDS [--map FILE] [--unpaced]
//                                                     start-up, the editor left alone for
//                                                     SECONDS: frames per second and the
//                                                     process's CPU share on stdout, exit
//   tarvelon-editor --bench-frames N --bench-autosave SECONDS [--map FILE]
//                                                     then SECONDS of scripted edits with
//                                                     the autosave at its own pace: its
//                                                     longest frame against the others'
//   either benchmark also takes --bench-view WxH (the window grown until the view is
//   W x H pixels), --maximized (the window maximised; where no window manager does
//   that, it takes the screen's available area itself), --bench-zoom F (the
//   camera F times as high as at actual size) and --bench-camera-y Y; the frame
//   benchmark --bench-fit-level (the whole level in view) and --bench-scroll (the
//   frames scroll the level end to end; resident memory before and after)
// --help and --version need no display. The options are read by app/editor_options.
#include <sys/resource.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/editor_options.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "audio/ogg_binding.h"
#include "editor/autosave.h"
#include "editor/camera_moves.h"
#include "editor/main_window.h"
#include "level/level_extent.h"
#include "render/gl_view.h"
#include "render/view_geometry.h"

namespace {

using Clock = std::chrono::steady_clock;

// The benchmarks' window and camera (--bench-view, --maximized, --bench-zoom,
// --bench-camera-y). Returns once the view has its new size (or after a while, on a
// screen too small).
void SetUpBenchView(QApplication& qapp, EditorApp& editor, const EditorOptions& options) {
  TForm1& form = editor.form;
  QWidget* panel = form.ViewPanel();
  QSize wanted = panel->size();
  if (options.benchView) {
    wanted = QSize(options.benchView->width, options.benchView->height);
    form.resize(form.size() + wanted - panel->size());
  }
  if (options.maximized) {
    form.showMaximized();
    if (const QScreen* screen = form.screen()) form.setGeometry(screen->availableGeometry());
    wanted = QSize();
  }
  // Actual size unless asked, whatever zoom the user's settings keep.
  editor.state.Camera.Height = float(kCameraHeight * options.benchZoom.value_or(1.0));
  if (options.benchCameraY) editor.state.Camera.CameraY = float(*options.benchCameraY);
  constexpr int kResizeWaitMs = 5000;
  const auto asked = Clock::now();
  while (std::chrono::duration<double, std::milli>(Clock::now() - asked).count() < kResizeWaitMs &&
         (wanted.isValid() ? panel->size() != wanted : !form.isMaximized()))
    qapp.processEvents(QEventLoop::AllEvents, 10);
}
// Qt aborts without a screen to open; say plainly what is missing instead. A
// platform chosen by hand (QT_QPA_PLATFORM=offscreen, -platform offscreen) is
// left to Qt.
bool HasDisplay(int argc, char** argv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return true;
  return false;
}

// The editing mode a benchmark measures, entered through the designer's own controls.
void EnterBenchMode(TForm1& form, BenchMode mode) {
  switch (mode) {
    case BenchMode::AsStarted:
      break;
    case BenchMode::SpritePlace:
      form.ChooseCatalogueImage(0);
      break;
    case BenchMode::SpriteSelect:
      form.XiButton2Click();
      break;
  }
}

// Autosave at its own pace under a designer's edits: for `seconds`, bursts of
// nudges of one sprite (one a frame for a second, then three seconds still, so
// the copy is due two seconds after each burst) with frames back to back. Each
// frame is timed with the events after it, where the copy's slices run; the
// figure is the longest frame in which the autosave copied or wrote against the
// longest in which it did nothing.
void BenchAutosave(QApplication& qapp, EditorApp& editor, double seconds) {
  constexpr double kBurstSeconds = 1, kCycleSeconds = 4;
  TForm1& form = editor.form;
  Autosave& autosave = form.LevelAutosave();
  int writes = 0;
  QObject::connect(&autosave, &Autosave::written, [&writes] { ++writes; });
  QObject::connect(&autosave, &Autosave::failed, [](const QString& message) {
    std::fprintf(stderr, "%s\n", message.toStdString().c_str());
  });
  form.XiButton2Click();
  form.Selection().Choose(ObjectKind::Sprite, {1});
  double longestWriting = 0, longestOther = 0;
  int writingFrames = 0, otherFrames = 0;
  float step = 0.01f;
  const auto start = Clock::now();
  while (MillisecondsSince(start) < seconds * 1000) {
    const double intoCycle = std::fmod(MillisecondsSince(start) / 1000, kCycleSeconds);
    const int writesBefore = writes;
    const bool busyBefore = autosave.busy();
    const auto frameStart = Clock::now();
    if (intoCycle < kBurstSeconds) {
      form.Nudge(step, 0, false);
      step = -step;  // back and forth, so the sprite stays in view
    }
    RunFrame(form, editor.state);
    qapp.processEvents();
    const double ms = MillisecondsSince(frameStart);
    if (busyBefore || autosave.busy() || writes != writesBefore) {
      longestWriting = std::max(longestWriting, ms);
      ++writingFrames;
    } else {
      longestOther = std::max(longestOther, ms);
      ++otherFrames;
    }
  }
  autosave.Finish();
  std::printf("autosave writes: %d in %.0f s\n", writes, seconds);
  std::printf("frames: %d while the autosave worked, %d others\n", writingFrames, otherFrames);
  std::printf("longest copy slice ms: %.2f\n", autosave.longestSlice().count() / 1000.0);
  std::printf("longest frame ms, autosave working: %.2f\n", longestWriting);
  std::printf("longest frame ms, others: %.2f\n", longestOther);
  if (writes == 0 || longestOther == 0) {
    std::printf("no autosave was written: no figure\n");
    return;
  }
  std::printf("result autosave_stall %.3f\n", longestWriting / longestOther);
}

// A benchmark that cannot run: the music stops before main unbinds its decoder.
int StopEarly(EditorApp& editor) {
  FormDestroy(editor.state);
  return 1;
}

// This process's resident memory in KiB (VmRSS), 0 if unknown.
long ResidentKib() {
  long kib = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
      if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    std::fclose(status);
  }
  return kib;
}

// Frames with the camera from the level's start to its end, a quarter of the view
// further each; returns how many ran.
int ScrollEndToEnd(QApplication& qapp, EditorApp& editor) {
  AppState& state = editor.state;
  const float end = OccupiedLength(editor.form.Document());
  const float step = std::max(0.01f, float(VisibleHeight(state.View()) / 4));
  int frames = 0;
  for (state.Camera.CameraY = 0; state.Camera.CameraY <= end; state.Camera.CameraY += step) {
    RunFrame(editor.form, state);
    qapp.processEvents();
    ++frames;
  }
  return frames;
}

// The frame benchmark: frames back to back on the shown window, no idle timer.
int RunBench(QApplication& qapp, EditorApp& editor, const EditorOptions& options,
             Clock::time_point processStart) {
  if (!StartScriptedRun(qapp, editor, options.levelFile, "measure")) return StopEarly(editor);
  std::printf("startup ms: %.0f\n", MillisecondsSince(processStart));
  EnterBenchMode(editor.form, options.benchMode);
  AppState& state = editor.state;
  if (options.benchFitLevel)
    state.Camera = CameraFittingLevel(state.View(), OccupiedLength(editor.form.Document()));
  // Over the level rather than in a corner: what a designer's cursor does.
  state.MouseX = state.ViewWidth / 2;
  state.MouseY = state.ViewHeight / 2;
  std::printf("sprites: %d\n", editor.form.Document().SpriteSystem.Count);
  std::printf("view: %d x %d, camera y %g, camera height %g\n", state.ViewWidth, state.ViewHeight,
              state.Camera.CameraY, state.Camera.Height);
  // A first frame untimed, as the floor frame takes it: the renderer compiles
  // its programs for each new drawing state on first use.
  RunFrame(editor.form, editor.state);
  qapp.processEvents();
  std::vector<double> frameMs;
  const auto start = Clock::now();
  int frames = *options.benchFrames;
  if (options.benchScroll) {
    const long loadedKib = ResidentKib();
    frames = ScrollEndToEnd(qapp, editor);
    const long scrolledKib = ResidentKib();
    std::printf("resident kib loaded: %ld, after scrolling end to end: %ld (%d frames)\n",
                loadedKib, scrolledKib, frames);
    if (loadedKib > 0) std::printf("result scroll_memory %.4f\n", double(scrolledKib) / loadedKib);
  } else {
    for (int i = 0; i < frames; ++i) {
      const auto frameStart = Clock::now();
      RunFrame(editor.form, editor.state);
      qapp.processEvents();
      frameMs.push_back(MillisecondsSince(frameStart));
    }
  }
  const double mean = frames > 0 ? MillisecondsSince(start) / frames : 0.0;
  std::printf("mean frame ms: %.2f\n", mean);
  if (options.benchAutosaveSeconds) BenchAutosave(qapp, editor, *options.benchAutosaveSeconds);
  std::fflush(stdout);
  FormDestroy(editor.state);
  return 0;
}

// User and system time of the whole process, every thread (the renderer's too).
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The idle benchmark: the frame loop as a designer gets it, nothing happening.
int RunIdleBench(QApplication& qapp, EditorApp& editor, const EditorOptions& options) {
  if (!StartScriptedRun(qapp, editor, options.levelFile, "measure")) return StopEarly(editor);
  FrameLoop& loop = editor.loop;
  if (options.benchStill) editor.state.Animate = false;
  if (!options.benchInactive) {
    // Where no window manager gives the focus, the window takes it itself.
    editor.form.activateWindow();
    const auto asked = Clock::now();
    while (QGuiApplication::applicationState() != Qt::ApplicationActive &&
           MillisecondsSince(asked) < 5000)
      qapp.processEvents(QEventLoop::AllEvents, 10);
  }
  loop.Update();
  // What start-up and the level's opening drew is over before the measurement.
  const auto settle = Clock::now();
  while (MillisecondsSince(settle) < 1000) qapp.processEvents(QEventLoop::AllEvents, 10);
  // The pointer moved over the view: from the move to the end of the frame after it.
  std::vector<double> pointerMs;
  std::optional<Clock::time_point> moved;
  QTimer pointer;
  if (options.benchPointer && editor.state.ViewSurface != nullptr) {
    constexpr int kPointerEveryMs = 250;
    QObject::connect(&pointer, &QTimer::timeout, &qapp, [&] {
      const QPointF at(100 + pointerMs.size() % 2, 100);
      moved = Clock::now();
      QCoreApplication::postEvent(
          editor.state.ViewSurface,
          new QMouseEvent(QEvent::MouseMove, at, at, editor.state.ViewSurface->mapToGlobal(at),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    });
    QObject::connect(&loop, &FrameLoop::frameRan, &qapp, [&] {
      if (!moved) return;
      pointerMs.push_back(MillisecondsSince(*moved));
      moved.reset();
    });
    pointer.start(kPointerEveryMs);
  }
  const int64_t framesBefore = loop.FramesRun();
  const double cpuBefore = ProcessCpuSeconds();
  const auto start = Clock::now();
  QTimer::singleShot(static_cast<int>(*options.benchIdleSeconds * 1000), &qapp,
                     &QApplication::quit);
  qapp.exec();
  const double seconds = MillisecondsSince(start) / 1000;
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  editor.state.AppActive = 0;
  loop.Update();
  std::printf("sprites: %d\n", editor.form.Document().SpriteSystem.Count);
  std::printf("frame period ms: %.3f\n",
              std::chrono::duration<double, std::milli>(loop.FramePeriod()).count());
  std::printf("idle seconds: %.2f\n", seconds);
  std::printf("window active: %s\n",
              QGuiApplication::applicationState() == Qt::ApplicationActive ? "yes" : "no");
  std::printf("idle frames per second: %.2f\n", (loop.FramesRun() - framesBefore) / seconds);
  std::printf("idle cpu percent: %.1f\n", 100 * cpu / seconds);
  if (!pointerMs.empty()) {
    std::sort(pointerMs.begin(), pointerMs.end());
    std::printf("pointer moves: %zu, median ms to the next frame: %.3f\n", pointerMs.size(),
                pointerMs[pointerMs.size() / 2]);
  }
  std::fflush(stdout);
  FormDestroy(editor.state);
  return 0;
}

// Help and version end the run with 0, arguments the editor cannot run on with 2
// (a usage error), all before any window opens; nullopt when the editor is to run.
std::optional<int> AnswerCommandLine(const EditorCommandLine& line) {
  switch (line.action) {
    case EditorCommandLine::Action::Run:
      return std::nullopt;
    case EditorCommandLine::Action::ShowHelp:
      std::fputs(line.text.c_str(), stdout);
      return 0;
    case EditorCommandLine::Action::ShowVersion:
      std::printf("tarvelon-editor %s\n", TARVELON_VERSION);
      return 0;
    case EditorCommandLine::Action::Refuse:
      break;
  }
  std::fprintf(stderr, "tarvelon-editor: %s\nTry 'tarvelon-editor --help' for the options.\n",
               line.text.c_str());
  return 2;
}

// The level named on the command line opens as a recent level does: after the
// recovery question, asking first about a restored level's unsaved changes, and a
// file that cannot be read gets File > Load's message over the empty level.
void OpenLevelOnceUp(TForm1& form, const std::string& levelFile) {
  // In bytes: a name that is no text in the locale's encoding still opens.
  const std::string path = levelFile.empty()
                               ? std::string()
                               : std::filesystem::absolute(levelFile).lexically_normal().string();
  // Once the window is up, so the questions have their window to sit over.
  QTimer::singleShot(0, &form, [&form, path] {
    form.OfferRecovery();
    if (!path.empty()) form.OpenRecent(path);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = Clock::now();
  const EditorCommandLine commandLine = ParseEditorCommandLine(ArgumentList(argc, argv));
  if (const std::optional<int> answered = AnswerCommandLine(commandLine)) return *answered;
  const EditorOptions& options = commandLine.options;
  // Floating-point exceptions stay masked for the whole run (invalid operations give
  // NaN, divisions by zero infinity): that is the default of the C runtime on Linux,
  // and SSE arithmetic has no precision control to set.
  if (!HasDisplay(argc, argv)) {
    std::fprintf(stderr,
                 "tarvelon-editor needs a display: DISPLAY (or WAYLAND_DISPLAY) is not set.\n"
                 "Without a screen, run it under a virtual one: xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  const bool bench = options.benchFrames.has_value();
  const bool idle = options.benchIdleSeconds.has_value();
  const bool unpaced = bench || options.unpaced;
  // Not even a driver that honours the swap interval may hold these frames back.
  if (unpaced) SwapWithoutWaiting();
  BindOggDecoder();
  int result = 0;
  {
    QApplication qapp(argc, argv);
    QGuiApplication::setApplicationVersion(QStringLiteral(TARVELON_VERSION));
    // Desktops match the window to the installed tarvelon-editor.desktop by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvelon-editor"));
    EditorApp editor(unpaced ? FramePacing::Unpaced : FramePacing::Display);
    editor.Start();
    // The benchmark calls RunFrame itself; idle frames in between would double the
    // count it times.
    if (bench) editor.loop.RunFramesManually();
    editor.form.show();
    if (bench || idle) SetUpBenchView(qapp, editor, options);
    if (bench) {
      result = RunBench(qapp, editor, options, processStart);
    } else if (idle) {
      result = RunIdleBench(qapp, editor, options);
    } else {
      editor.loop.Update();
      OpenLevelOnceUp(editor.form, options.levelFile);
      result = qapp.exec();
    }
  }
  UnbindOggDecoder();
  return result;
}
