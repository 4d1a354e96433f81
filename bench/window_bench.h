// What the benchmarks on the editor's real window share: the level written into a
// folder of the run's own, the editor started on it with frames run by hand and
// back to back, and the median the figures are ratios of.
#pragma once

#include <stdlib.h>

#include <QApplication>
#include <QSettings>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "mapfile/file_io.h"
#include "mapfile/map_file.h"
#include "render/gl_view.h"

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Writes `level` as folder/name; returns its path, or "" after saying why.
inline std::string WriteBenchLevel(const MapContents& level, const std::filesystem::path& folder,
                                   const char* name) {
  const std::string path = (folder / name).string();
  const MapReport report = WriteFileAtomically(path, EncodeMap(level));
  if (report.ok()) return path;
  std::fprintf(stderr, "%s\n", report.message.c_str());
  return "";
}

// The benchmark `program` with its arguments [FRAMES [ROUNDS]] (defaults `frames`
// and 5): writes the level with writeLevel(folder) into a temporary folder, which
// also holds the run's settings (what a measure switches on is not the user's),
// opens it in the editor and returns measure(qapp, editor, frames, rounds); 2 for
// bad arguments, 1 when the level or the editor could not be made.
template <class WriteLevel, class Measure>
int RunOnEditorWindow(int argc, char** argv, const char* program, int frames,
                      WriteLevel&& writeLevel, Measure&& measure) {
  frames = argc > 1 ? std::atoi(argv[1]) : frames;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  if (frames < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: %s [FRAMES [ROUNDS]] (both at least 1)\n", program);
    return 2;
  }
  std::string pattern = std::string("/tmp/") + program + "_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  const std::string map = writeLevel(folder);
  int result = 1;
  SwapWithoutWaiting();  // frames back to back, as the editor's own frame benchmark runs them
  if (!map.empty()) {
    QApplication qapp(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
    EditorApp editor(FramePacing::Unpaced);
    editor.Start();
    editor.loop.RunFramesManually();
    editor.form.show();
    if (StartScriptedRun(qapp, editor, map, "measure")) {
      result = measure(qapp, editor, frames, rounds);
      std::fflush(stdout);
      FormDestroy(editor.state);
    }
  }
  std::filesystem::remove_all(folder);
  return result;
}
