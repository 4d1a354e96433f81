// tarvelon-editor: the level editor's entry point.
//   tarvelon-editor                                   opens the editor
//   tarvelon-editor --bench-frames N [--map FILE]     start-up, N frames as fast as
//                                                     possible, timings on stdout, exit
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "audio/ogg_binding.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchOptions {
  int frames = 0;
  std::string mapFile;
};

// Reads --bench-frames N and --map FILE; other arguments are left to Qt.
std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv) {
  const char* frames = OptionValue(argc, argv, "--bench-frames");
  if (!frames) return std::nullopt;
  BenchOptions options;
  options.frames = std::atoi(frames);
  if (const char* map = OptionValue(argc, argv, "--map")) options.mapFile = map;
  return options;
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

// The frame benchmark: frames back to back on the shown window, no idle timer.
int RunBench(QApplication& qapp, EditorApp& editor, const BenchOptions& options,
             Clock::time_point processStart) {
  if (!StartScriptedRun(qapp, editor, options.mapFile, "measure")) return 1;
  std::printf("startup ms: %.0f\n", MillisecondsSince(processStart));
  std::printf("sprites: %d\n", editor.form.Document().SpriteSystem.Count);
  const auto start = Clock::now();
  for (int i = 0; i < options.frames; ++i) {
    RunFrame(editor.form, editor.state);
    qapp.processEvents();
  }
  const double mean = options.frames > 0 ? MillisecondsSince(start) / options.frames : 0.0;
  std::printf("mean frame ms: %.2f\n", mean);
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
  BindOggDecoder();
  int result = 0;
  {
    QApplication qapp(argc, argv);
    EditorApp editor;
    editor.Start();
    // The benchmark calls RunFrame itself; idle frames in between would double the
    // count it times.
    if (bench) editor.loop.RunFramesManually();
    editor.form.show();
    if (bench) {
      result = RunBench(qapp, editor, *bench, processStart);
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
