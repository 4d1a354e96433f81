/*
 * Brings a started editor to the point where the caller can run frames itself; each step relies on
 * the one before, and a failure returns before any frame is run.
 */
#include "app/scripted_run.h"

#include <QApplication>
#include <QWindow>
#include <cstdio>

#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "mapfile/map_file.h"

// Keeps the fraction, so 1500 microseconds give 1.5.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

bool StartScriptedRun(QApplication& qapp, EditorApp& editor, const std::string& mapFile,
                      const char* purpose) {
  if (!editor.state.EngineReady) {
    std::fprintf(stderr, "start-up failed; nothing to %s\n", purpose);
    return false;
  }
  if (!mapFile.empty()) {
    Level& level = editor.form.Document();
    const MapReport report = LoadMap(mapFile, level);
    if (!report.ok()) {
      std::fprintf(stderr, "%s\n", report.message.c_str());
      return false;
    }
    editor.form.LevelDoc().StartAfresh(mapFile);
  }
  constexpr int kExposeWaitMs = 5000;
  const auto shown = std::chrono::steady_clock::now();
  // The form must already have its native window, or windowHandle() is null here. Running out of
  // time is not a failure: the first frame still runs and the result is true.
  while (!editor.form.windowHandle()->isExposed() && MillisecondsSince(shown) < kExposeWaitMs)
    qapp.processEvents(QEventLoop::AllEvents, 10);
  editor.state.AppActive = 1;
  RunFrame(editor.form, editor.state);
  return true;
}
