// tarvelon-editor: the level editor's entry point.
//   tarvelon-editor                                   opens the editor
//   tarvelon-editor --bench-frames N [--map FILE]     start-up, N frames as fast as
//                                                     possible, timings on stdout, exit
//   tarvelon-editor --bench-frames N --bench-autosave [--map FILE]
//                                                     then one autosave of the level:
//                                                     its longest frame against a normal one
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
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

namespace {

using Clock = std::chrono::steady_clock;

struct BenchOptions {
  int frames = 0;
  std::string mapFile;
  bool autosave = false;
};

// Reads --bench-frames N and --map FILE; other arguments are left to Qt.
std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv) {
  const char* frames = OptionValue(argc, argv, "--bench-frames");
  if (!frames) return std::nullopt;
  BenchOptions options;
  options.frames = std::atoi(frames);
  if (const char* map = OptionValue(argc, argv, "--map")) options.mapFile = map;
  for (int i = 1; i < argc; ++i) options.autosave |= std::strcmp(argv[i], "--bench-autosave") == 0;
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

// One autosave of the loaded level with frames running as in the editor: the
// longest frame (the frame and the events after it, where the copy's slices
// run) against the median frame before it.
void BenchAutosave(QApplication& qapp, EditorApp& editor, std::vector<double> normalMs) {
  Autosave& autosave = editor.form.LevelAutosave();
  autosave.SetDelay(std::chrono::milliseconds(0));
  bool written = false;
  QObject::connect(&autosave, &Autosave::written, [&written] { written = true; });
  QObject::connect(&autosave, &Autosave::failed, [&written](const QString& message) {
    std::fprintf(stderr, "%s\n", message.toStdString().c_str());
    written = true;
  });
  const auto start = Clock::now();
  autosave.LevelEdited();
  double longest = 0;
  int frames = 0;
  while (!written) {
    const auto frameStart = Clock::now();
    RunFrame(editor.form, editor.state);
    qapp.processEvents();
    longest = std::max(longest, MillisecondsSince(frameStart));
    ++frames;
  }
  const double autosaveMs = MillisecondsSince(start);
  autosave.Finish();
  std::nth_element(normalMs.begin(), normalMs.begin() + normalMs.size() / 2, normalMs.end());
  const double normal = normalMs[normalMs.size() / 2];
  std::printf("median frame ms: %.2f\n", normal);
  std::printf("autosave ms: %.0f over %d frames\n", autosaveMs, frames);
  std::printf("longest copy slice ms: %.2f\n", autosave.longestSlice().count() / 1000.0);
  std::printf("longest autosave frame ms: %.2f\n", longest);
  // The machine's own noise: the longest of the normal frames.
  std::printf("longest normal frame ms: %.2f\n",
              *std::max_element(normalMs.begin(), normalMs.end()));
  std::printf("result autosave_stall %.3f\n", longest / normal);
}

// The frame benchmark: frames back to back on the shown window, no idle timer.
int RunBench(QApplication& qapp, EditorApp& editor, const BenchOptions& options,
             Clock::time_point processStart) {
  if (!StartScriptedRun(qapp, editor, options.mapFile, "measure")) return 1;
  std::printf("startup ms: %.0f\n", MillisecondsSince(processStart));
  std::printf("sprites: %d\n", editor.form.Document().SpriteSystem.Count);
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
  if (options.autosave && !frameMs.empty()) BenchAutosave(qapp, editor, frameMs);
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
