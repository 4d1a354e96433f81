#include "app/scripted_run.h"

#include <QApplication>
#include <QWindow>
#include <cstdio>

#include "app/frame_loop.h"
#include "app/globals.h"
#include "editor/main_window.h"
#include "mapfile/map_file.h"

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

bool StartScriptedRun(QApplication& app, TForm1& form, const std::string& mapFile,
                      const char* purpose) {
  if (!EngineReady) {
    std::fprintf(stderr, "start-up failed; nothing to %s\n", purpose);
    return false;
  }
  if (!mapFile.empty()) {
    const MapReport report = LoadMap(mapFile, SpriteSystem, GeneratorSystem, GunSystem);
    if (!report.ok()) {
      std::fprintf(stderr, "%s\n", report.message.c_str());
      return false;
    }
  }
  constexpr int kExposeWaitMs = 5000;
  const auto shown = std::chrono::steady_clock::now();
  while (!form.windowHandle()->isExposed() && MillisecondsSince(shown) < kExposeWaitMs)
    app.processEvents(QEventLoop::AllEvents, 10);
  AppActive = 1;
  RunFrame(form);
  return true;
}
