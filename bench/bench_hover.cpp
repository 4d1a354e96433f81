// The hover outline over a crowd, on the editor's real window and frame, in a
// level of 1,000,000 sprites: 999,000 spread over the strip as make_bench_map
// spreads them, and 1,000 large ones overlapping in the row at the camera.
//   - the frame with the pointer over the crowd in the sprite selection mode,
//     the sprite under it outlined faintly, against the idle frame: the same
//     view with the pointer off it (goal <= 1.1);
//   - for information, the search for every sprite under the pointer (what an
//     Alt+click and the right-click menu run once) against one frame.
// The sides take turns over several rounds and each figure is the ratio of
// their medians, so a slow spell of a shared machine weighs on both.
//   bench_hover [FRAMES [ROUNDS]]   (under xvfb-run; the data is the build
//                                    folder's, as for tarvelon-editor)
#include <stdlib.h>

#include <QApplication>
#include <QSettings>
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
#include "editor/crowd_pick.h"
#include "editor/edit_session.h"
#include "render/gl_view.h"
#include "window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kLevelSprites = 1'000'000;
constexpr long kCrowd = 1'000;
constexpr int32_t kCrowdRow = 1;
// Large and close together: at the view's centre a few hundred lie under the
// pointer at once.
constexpr float kCrowdSize = 0.4f;
constexpr float kCrowdHalfWidth = 0.05f;
constexpr float kCameraY = kCrowdRow + 0.5f;
constexpr int kSearchesPerRound = 20;

std::string WriteLevel(const std::filesystem::path& folder) {
  MapContents level;
  AddBenchSprites(level, {.count = kLevelSprites - kCrowd, .image = "asteroid_small.png"});
  AddBenchSprites(level, {.count = kCrowd,
                          .image = "asteroid_small.png",
                          .firstRow = kCrowdRow,
                          .rows = 1,
                          .size = kCrowdSize,
                          .halfWidth = kCrowdHalfWidth});
  return WriteBenchLevel(level, folder, "hover.map");
}

// `frames` frames as the editor runs them with the pointer at the view's centre,
// over the view (hover) or off it (idle), after an untimed one.
void RunFrames(QApplication& qapp, EditorApp& editor, int frames, bool over,
               std::vector<double>& ms) {
  AppState& state = editor.state;
  state.MouseX = state.ViewWidth / 2;
  state.MouseY = state.ViewHeight / 2;
  editor.form.Session().CursorInView = over;
  for (int i = 0; i <= frames; ++i) {
    const auto start = Clock::now();
    RunFrame(editor.form, state);
    qapp.processEvents();
    if (i > 0) ms.push_back(MillisecondsSince(start));
  }
}

int Measure(QApplication& qapp, EditorApp& editor, int frames, int rounds) {
  TForm1& form = editor.form;
  const Level& level = form.Document();
  form.XiButton2Click();  // the sprite selection mode, through its button
  form.Selection().Choose(ObjectKind::Sprite, {});
  editor.state.Camera.CameraY = kCameraY;
  std::printf("sprites: %d\n", level.SpriteSystem.Count);
  std::printf("view: %d x %d, camera y %g\n", editor.state.ViewWidth, editor.state.ViewHeight,
              editor.state.Camera.CameraY);
  std::vector<double> hoverMs, idleMs, searchMs;
  size_t under = 0;
  int32_t hovered = 0;
  for (int round = 1; round <= rounds; ++round) {
    RunFrames(qapp, editor, frames, false, idleMs);
    RunFrames(qapp, editor, frames, true, hoverMs);
    hovered = form.ViewOutline().hovered;
    const EditSession& session = form.Session();
    const TPoint2f at{session.Cursor.world.x, session.Cursor.world.y};
    for (int i = 0; i < kSearchesPerRound; ++i) {
      const auto start = Clock::now();
      under = ObjectsUnderPoint(level.SpriteSystem, at, session.DrawnRows).size();
      searchMs.push_back(MillisecondsSince(start));
    }
    std::printf("round %d: frame ms %.2f idle, %.2f hovering\n", round,
                Median(std::vector<double>(idleMs.end() - frames, idleMs.end())),
                Median(std::vector<double>(hoverMs.end() - frames, hoverMs.end())));
  }
  if (hovered == 0) {
    std::fprintf(stderr, "nothing was hovered: the pointer is not over the crowd\n");
    return 1;
  }
  const double idle = Median(idleMs), hover = Median(hoverMs), search = Median(searchMs);
  std::printf("hovered sprite %d, sprites under the pointer: %zu\n", hovered, under);
  std::printf("median frame ms, idle:            %.3f\n", idle);
  std::printf("median frame ms, hovering:        %.3f\n", hover);
  std::printf("median search under pointer ms:   %.3f (%.3f of a frame)\n", search, search / idle);
  std::printf("hover frame / idle frame: %.2f (goal <= 1.1)\n", hover / idle);
  std::printf("result hover_crowd_frame %.4f\n", hover / idle);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnEditorWindow(argc, argv, "bench_hover", 30, WriteLevel, Measure);
}
