// tarvelon-editor: the level editor's entry point.
//   tarvelon-editor                                   opens the editor
//   tarvelon-editor --bench-frames N [--map FILE]     start-up, N frames as fast as
//                                                     possible, timings on stdout, exit
//   tarvelon-editor --soak N [--map FILE]             start-up, N frames with a scripted
//                                                     designer, memory samples on stdout
//                                                     (app/soak.h), exit
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/scripted_run.h"
#include "app/soak.h"
#include "app/startup.h"
#include "audio/ogg_binding.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "platform/gl_view.h"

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

void ConnectWindowEvents(TForm1& form, FrameLoop& loop) {
  QObject::connect(&form, &TForm1::formActivated, [&loop] {
    AppActive = 1;
    loop.Update();
  });
  QObject::connect(&form, &TForm1::formMinimized, [&loop] {
    AppActive = 0;
    loop.Update();
  });
  QObject::connect(&form, &TForm1::formRestored, [&loop] {
    AppActive = 1;
    loop.Update();
  });
  QObject::connect(&form, &TForm1::formResized,
                   [&form] { Guarded([&form] { FormResize(form); }); });
  QObject::connect(&form, &TForm1::formDestroying, [&loop] {
    Guarded(FormDestroy);
    loop.Update();
  });
}

void ConnectView(TForm1& form) {
  if (ViewSurface == nullptr) return;  // start-up failed before the view existed
  QObject::connect(ViewSurface, &GlView::mouseMoved, [](int x, int y) {
    MouseX = x;
    MouseY = y;
  });
  QObject::connect(ViewSurface, &GlView::clicked, &form, &TForm1::Panel3Click);
}

// The frame benchmark: frames back to back on the shown window, no idle timer.
int RunBench(QApplication& app, TForm1& form, const BenchOptions& options,
             Clock::time_point processStart) {
  if (!StartScriptedRun(app, form, options.mapFile, "measure")) return 1;
  std::printf("startup ms: %.0f\n", MillisecondsSince(processStart));
  std::printf("sprites: %d\n", SpriteSystem.Count);
  const auto start = Clock::now();
  for (int i = 0; i < options.frames; ++i) {
    RunFrame(form);
    app.processEvents();
  }
  const double mean = options.frames > 0 ? MillisecondsSince(start) / options.frames : 0.0;
  std::printf("mean frame ms: %.2f\n", mean);
  std::fflush(stdout);
  FormDestroy();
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
  const auto soak = ParseSoakOptions(argc, argv);
  BindOggDecoder();
  int result = 0;
  {
    QApplication app(argc, argv);
    TForm1 form;
    FrameLoop loop(form);
    ConnectWindowEvents(form, loop);
    Guarded([&form] {
      try {
        FormCreate(form);
      } catch (const std::exception& e) {
        // Also on the terminal: the error box alone is lost when nobody watches the screen.
        std::fprintf(stderr, "tarvelon-editor: %s\n", e.what());
        throw;
      }
    });
    ConnectView(form);
    // Both modes call RunFrame themselves; idle frames in between would double the
    // count they time and act on.
    if (bench || soak) loop.RunFramesManually();
    form.show();
    if (bench) {
      result = RunBench(app, form, *bench, processStart);
    } else if (soak) {
      result = RunSoak(app, form, *soak);
    } else {
      loop.Update();
      result = app.exec();
    }
  }
  UnbindOggDecoder();
  return result;
}
