// Lining up a large choice on the editor's real window and frame, in a level of
// 1,000,000 sprites spread over the strip: the 100,000 of its first 1,000 rows
// chosen, as a band over them chooses, then Edit > Align > Left (each moves
// along its row) and Edit > Align > Top (all of them into one row), each timed from the menu entry
// until the event loop has shown the result, against one frame (goal <= 3 for the slower of the
// two). Each align is undone, untimed, so every round starts alike; the sides take turns over
// several rounds and the figure is the ratio of their medians, so a slow spell of a shared machine
// weighs on both.
//   bench_align [FRAMES [ROUNDS]]   (under xvfb-run; the data is the build
//                                    folder's, as for tarvelon-editor)
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QStatusBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "bench_level.h"
#include "editor/document.h"
#include "render/gl_view.h"
#include "window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kLevelSprites = 1'000'000;
// Chosen: every sprite of the first 1,000 rows (100 a row), 100,000 in all.
constexpr int32_t kChosenRows = 1000;
constexpr float kCameraY = 500.5f;  // among them

std::string WriteLevel(const std::filesystem::path& folder) {
  MapContents level;
  AddBenchSprites(level, {.count = kLevelSprites, .image = "asteroid_small.png"});
  return WriteBenchLevel(level, folder, "align.map");
}

double TimedFrame(QApplication& qapp, EditorApp& editor) {
  editor.state.MouseX = editor.state.ViewWidth / 2;
  editor.state.MouseY = editor.state.ViewHeight / 2;
  const auto start = Clock::now();
  RunFrame(editor.form, editor.state);
  qapp.processEvents();
  return MillisecondsSince(start);
}

// The menu entry as the designer picks it, until the window shows the result.
double TimedAction(QApplication& qapp, QAction* action) {
  const auto start = Clock::now();
  action->trigger();
  qapp.processEvents();
  return MillisecondsSince(start);
}

int Measure(QApplication& qapp, EditorApp& editor, int frames, int rounds) {
  TForm1& form = editor.form;
  form.XiButton2Click();  // the sprite selection mode, through its button
  editor.state.Camera.CameraY = kCameraY;
  const int32_t count = form.Document().SpriteSystem.Count;
  std::vector<int32_t> chosen;
  // As a band over the rows chooses them.
  const T_XObject_System& sprites = form.Document().SpriteSystem;
  for (int32_t n = 1; n <= count; ++n)
    if (sprites.Items[size_t(n - 1)].Row < kChosenRows) chosen.push_back(n);
  std::printf("sprites: %d, chosen: %zu\n", count, chosen.size());
  QAction* const aligns[] = {form.findChild<QAction*>(QStringLiteral("AlignLeft1")),
                             form.findChild<QAction*>(QStringLiteral("AlignTop1"))};
  for (QAction* action : aligns)
    if (action == nullptr) {
      std::fprintf(stderr, "no Align entries in the Edit menu\n");
      return 1;
    }
  std::vector<double> frameMs, alignMs[std::size(aligns)];
  for (int round = 1; round <= rounds; ++round) {
    form.Selection().Choose(ObjectKind::Sprite, chosen);
    TimedFrame(qapp, editor);  // untimed: the choice's first frame
    for (int i = 0; i < frames; ++i) frameMs.push_back(TimedFrame(qapp, editor));
    for (size_t a = 0; a < std::size(aligns); ++a) {
      const int stepsBefore = form.LevelDoc().History().index();
      alignMs[a].push_back(TimedAction(qapp, aligns[a]));
      if (form.LevelDoc().History().index() != stepsBefore + 1) {
        std::fprintf(stderr, "an align recorded no step: %s\n",
                     form.statusBar()->currentMessage().toStdString().c_str());
        return 1;
      }
      form.Undo1Click();
      qapp.processEvents();
    }
    std::printf("round %d: frame ms %.2f, align left ms %.2f, align top ms %.2f\n", round,
                Median(std::vector<double>(frameMs.end() - frames, frameMs.end())),
                alignMs[0].back(), alignMs[1].back());
  }
  const double frame = Median(frameMs), left = Median(alignMs[0]), top = Median(alignMs[1]);
  std::printf("median frame ms, 100,000 chosen: %.3f\n", frame);
  std::printf("median align left ms:            %.3f\n", left);
  std::printf("median align top ms:             %.3f\n", top);
  std::printf("align / frame: %.2f (goal <= 3)\n", std::max(left, top) / frame);
  std::printf("result align_chosen %.4f\n", std::max(left, top) / frame);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnEditorWindow(argc, argv, "bench_align", 20, WriteLevel, Measure);
}
