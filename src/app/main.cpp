// tarvelon-editor: the level editor's entry point.
//   tarvelon-editor [--unpaced]                       opens the editor; frames come at the
//                                                     display's refresh rate, or back to
//                                                     back with --unpaced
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
//   camera F times as high as at actual size) and --bench-camera-y Y
#include <sys/resource.h>

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "audio/ogg_binding.h"
#include "editor/autosave.h"
#include "editor/main_window.h"
#include "render/gl_view.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchOptions {
  int frames = 0;
  std::string mapFile;
  std::string mode;  // empty: the mode the editor starts in
  bool autosave = false;
  double autosaveSeconds = 60;
};

// Reads --bench-frames N, --map FILE and --bench-mode MODE; other arguments are left to Qt.
std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv) {
  const char* frames = OptionValue(argc, argv, "--bench-frames");
  if (!frames) return std::nullopt;
  BenchOptions options;
  options.frames = std::atoi(frames);
  if (const char* map = OptionValue(argc, argv, "--map")) options.mapFile = map;
  if (const char* mode = OptionValue(argc, argv, "--bench-mode")) options.mode = mode;
  if (const char* seconds = OptionValue(argc, argv, "--bench-autosave")) {
    options.autosave = true;
    options.autosaveSeconds = std::atof(seconds);
  }
  return options;
}

struct IdleOptions {
  double seconds = 0;
  std::string mapFile;
};

// Reads --bench-idle SECONDS and --map FILE.
std::optional<IdleOptions> ParseIdleOptions(int argc, char** argv) {
  const char* seconds = OptionValue(argc, argv, "--bench-idle");
  if (!seconds) return std::nullopt;
  IdleOptions options;
  options.seconds = std::atof(seconds);
  if (const char* map = OptionValue(argc, argv, "--map")) options.mapFile = map;
  return options;
}

// The benchmarks' window and camera: --bench-view WxH, --maximized, --bench-zoom F,
// --bench-camera-y Y.
// Returns once the view has its new size (or after a while, on a screen too small).
void SetUpBenchView(QApplication& qapp, EditorApp& editor, int argc, char** argv) {
  TForm1& form = editor.form;
  QWidget* panel = form.ViewPanel();
  QSize wanted = panel->size();
  if (const char* view = OptionValue(argc, argv, "--bench-view")) {
    int width = 0, height = 0;
    if (std::sscanf(view, "%dx%d", &width, &height) == 2) {
      wanted = QSize(width, height);
      form.resize(form.size() + wanted - panel->size());
    }
  }
  if (HasFlag(argc, argv, "--maximized")) {
    form.showMaximized();
    if (const QScreen* screen = form.screen()) form.setGeometry(screen->availableGeometry());
    wanted = QSize();
  }
  // Actual size unless asked, whatever zoom the user's settings keep.
  const char* zoom = OptionValue(argc, argv, "--bench-zoom");
  editor.state.Camera.Height = float(kCameraHeight * (zoom ? std::atof(zoom) : 1.0));
  if (const char* y = OptionValue(argc, argv, "--bench-camera-y"))
    editor.state.Camera.CameraY = float(std::atof(y));
  constexpr int kResizeWaitMs = 5000;
  const auto asked = Clock::now();
  while (std::chrono::duration<double, std::milli>(Clock::now() - asked).count() < kResizeWaitMs &&
         (wanted.isValid() ? panel->size() != wanted : !form.isMaximized()))
    qapp.processEvents(QEventLoop::AllEvents, 10);
}

// Qt aborts without a screen to open; say plainly what is missing instead. A
// platform chosen by hand (QT_QPA_PLATFORM=offscreen ...) is left to Qt.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The editing mode a benchmark measures, entered through the designer's own controls.
bool EnterBenchMode(TForm1& form, const std::string& mode) {
  if (mode.empty()) return true;
  if (mode == "sprite-place") {
    form.ChooseCatalogueImage(0);
    return true;
  }
  if (mode == "sprite-select") {
    form.XiButton2Click();
    return true;
  }
  std::fprintf(stderr, "unknown --bench-mode %s (sprite-place or sprite-select)\n", mode.c_str());
  return false;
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
  form.Session().Select(ObjectKind::Sprite, {1});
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

// The frame benchmark: frames back to back on the shown window, no idle timer.
int RunBench(QApplication& qapp, EditorApp& editor, const BenchOptions& options,
             Clock::time_point processStart) {
  if (!StartScriptedRun(qapp, editor, options.mapFile, "measure")) return 1;
  std::printf("startup ms: %.0f\n", MillisecondsSince(processStart));
  if (!EnterBenchMode(editor.form, options.mode)) return 1;
  AppState& state = editor.state;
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
  for (int i = 0; i < options.frames; ++i) {
    const auto frameStart = Clock::now();
    RunFrame(editor.form, editor.state);
    qapp.processEvents();
    frameMs.push_back(MillisecondsSince(frameStart));
  }
  const double mean = options.frames > 0 ? MillisecondsSince(start) / options.frames : 0.0;
  std::printf("mean frame ms: %.2f\n", mean);
  if (options.autosave) BenchAutosave(qapp, editor, options.autosaveSeconds);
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
int RunIdleBench(QApplication& qapp, EditorApp& editor, const IdleOptions& options) {
  if (!StartScriptedRun(qapp, editor, options.mapFile, "measure")) return 1;
  FrameLoop& loop = editor.loop;
  loop.Update();
  const int64_t framesBefore = loop.FramesRun();
  const double cpuBefore = ProcessCpuSeconds();
  const auto start = Clock::now();
  QTimer::singleShot(static_cast<int>(options.seconds * 1000), &qapp, &QApplication::quit);
  qapp.exec();
  const double seconds = MillisecondsSince(start) / 1000;
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  editor.state.AppActive = 0;
  loop.Update();
  std::printf("sprites: %d\n", editor.form.Document().SpriteSystem.Count);
  std::printf("frame period ms: %.3f\n",
              std::chrono::duration<double, std::milli>(loop.FramePeriod()).count());
  std::printf("idle seconds: %.2f\n", seconds);
  std::printf("idle frames per second: %.2f\n", (loop.FramesRun() - framesBefore) / seconds);
  std::printf("idle cpu percent: %.1f\n", 100 * cpu / seconds);
  std::fflush(stdout);
  FormDestroy(editor.state);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = Clock::now();
  // Floating-point exceptions stay masked for the whole run (invalid operations give
  // NaN, divisions by zero infinity): that is the default of the C runtime on Linux,
  // and SSE arithmetic has no precision control to set.
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "tarvelon-editor needs a display: DISPLAY (or WAYLAND_DISPLAY) is not set.\n"
                 "Without a screen, run it under a virtual one: xvfb-run -a %s\n",
                 argv[0]);
    return 1;
  }
  const auto bench = ParseBenchOptions(argc, argv);
  const auto idle = ParseIdleOptions(argc, argv);
  const bool unpaced = bench || HasFlag(argc, argv, "--unpaced");
  // Not even a driver that honours the swap interval may hold these frames back.
  if (unpaced) SwapWithoutWaiting();
  BindOggDecoder();
  int result = 0;
  {
    QApplication qapp(argc, argv);
    EditorApp editor(unpaced ? FramePacing::Unpaced : FramePacing::Display);
    editor.Start();
    // The benchmark calls RunFrame itself; idle frames in between would double the
    // count it times.
    if (bench) editor.loop.RunFramesManually();
    editor.form.show();
    if (bench || idle) SetUpBenchView(qapp, editor, argc, argv);
    if (bench) {
      result = RunBench(qapp, editor, *bench, processStart);
    } else if (idle) {
      result = RunIdleBench(qapp, editor, *idle);
    } else {
      editor.loop.Update();
      // Once the window is up, so the question has its window to sit over.
      QTimer::singleShot(0, &editor.form, [&editor] { editor.form.OfferRecovery(); });
      result = qapp.exec();
    }
  }
  UnbindOggDecoder();
  return result;
}
