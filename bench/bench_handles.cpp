// Scaling chosen sprites by a handle of their frame, on the editor's real window
// and frame, in a level of 1,000,000 sprites: 990,000 spread over the strip and
// 10,000 small ones crowding the row in the middle of the view, all chosen.
//   - the frame while the frame's upper right corner is dragged, so that every
//     frame scales the 10,000 afresh (between 0.8 and 1.2 times, crossing into
//     the rows above and below), against the idle frame: the same level, camera
//     and cursor path with nothing chosen (goal <= 1.5).
// The sides take turns over several rounds and the figure is the ratio of their
// medians, so a slow spell of a shared machine weighs on both.
//   bench_handles [FRAMES [ROUNDS]]   (under xvfb-run; the data is the build
//                                      folder's, as for tarvelon-editor)
#include <stdlib.h>

#include <QApplication>
#include <QSettings>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "bench_level.h"
#include "editor/edit_session.h"
#include "render/gl_view.h"
#include "render/view_geometry.h"
#include "window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kLevelSprites = 1'000'000;
constexpr long kCrowd = 10'000;
constexpr int32_t kCrowdRow = 1;
constexpr float kCrowdSize = 0.02f;  // as the selection benchmark's crowd
constexpr float kCrowdHalfWidth = 0.6f;
constexpr float kCameraY = kCrowdRow + 0.5f;
constexpr ObjectKind kSprites = ObjectKind::Sprite;
constexpr RubberBand kBand{
    true, {-kCrowdHalfWidth, float(kCrowdRow)}, {kCrowdHalfWidth, float(kCrowdRow) + 0.9999f}};

std::string WriteLevel(const std::filesystem::path& folder) {
  MapContents level;
  AddBenchSprites(level, {.count = kLevelSprites - kCrowd, .image = "asteroid_small.png"});
  AddBenchSprites(level, {.count = kCrowd,
                          .image = "asteroid_small.png",
                          .firstRow = kCrowdRow,
                          .rows = 1,
                          .size = kCrowdSize,
                          .halfWidth = kCrowdHalfWidth});
  return WriteBenchLevel(level, folder, "handles.map");
}

// The view pixel over level point (x, y): the camera looks straight down on the
// middle of the view.
void CursorAt(AppState& state, double x, double y) {
  const double pixel = WorldPerPixel(state.View());
  state.MouseX = int(std::lround(state.ViewWidth / 2.0 + (x - state.Camera.CameraX) / pixel));
  state.MouseY = int(std::lround(state.ViewHeight / 2.0 - (y - state.Camera.CameraY) / pixel));
}

// The cursor at step `step` of a path from 0.8 to 1.2 times the corner's
// distance from the frame's centre and back.
void CursorOnPath(AppState& state, const HandleFrame& frame, int step) {
  constexpr int kStepsPerSweep = 24;
  const double scale = 1 + 0.2 * std::sin(step * 2 * std::numbers::pi / kStepsPerSweep);
  const WorldPoint& c = frame.centre;
  const WorldPoint& corner = frame.corners[2];
  CursorAt(state, c.x + (corner.x - c.x) * scale, c.y + (corner.y - c.y) * scale);
}

// `frames` timed frames with the cursor along the path, after an untimed one.
void RunFrames(QApplication& qapp, EditorApp& editor, const HandleFrame& path, int frames,
               std::vector<double>& ms) {
  for (int i = 0; i <= frames; ++i) {
    CursorOnPath(editor.state, path, i);
    const auto start = Clock::now();
    RunFrame(editor.form, editor.state);
    qapp.processEvents();
    if (i > 0) ms.push_back(MillisecondsSince(start));
  }
}

int Measure(QApplication& qapp, EditorApp& editor, int frames, int rounds) {
  TForm1& form = editor.form;
  EditSession& session = form.Session();
  const Level& level = form.Document();
  form.XiButton2Click();  // the sprite selection mode, through its button
  editor.state.Camera.CameraY = kCameraY;
  RunFrame(form, editor.state);  // the session learns the pixel's size
  const std::vector<int32_t> crowd = ObjectsInBand(level.SpriteSystem, kBand);
  form.Selection().Choose(kSprites, crowd);
  const std::optional<HandleFrame> frame = form.Selecting().Handles();
  if (!frame) {
    std::fprintf(stderr, "the chosen crowd shows no frame\n");
    return 1;
  }
  std::printf("sprites: %d, chosen: %zu\n", level.SpriteSystem.Count, crowd.size());
  const float firstWidth = level.SpriteSystem.Items[size_t(crowd.front() - 1)].Width;
  std::printf("view: %d x %d, camera y %g\n", editor.state.ViewWidth, editor.state.ViewHeight,
              editor.state.Camera.CameraY);

  std::vector<double> idleMs, chosenMs, scalingMs, frameMs;
  for (int round = 1; round <= rounds; ++round) {
    form.Selection().Choose(kSprites, {});
    RunFrames(qapp, editor, *frame, frames, idleMs);
    form.Selection().Choose(kSprites, crowd);
    RunFrames(qapp, editor, *frame, frames, chosenMs);
    const auto start = Clock::now();
    if (!form.Selecting().Handles()) return 1;
    frameMs.push_back(MillisecondsSince(start));
    // A press on the corner, as the view reports one.
    const WorldPoint& corner = frame->corners[2];
    session.Cursor = CursorReadout{TPoint3f{float(corner.x), float(corner.y), 0}, 0};
    form.PressOnView();
    if (!form.Selecting().Transforming()) {
      std::fprintf(stderr, "the press on the corner took no handle\n");
      return 1;
    }
    RunFrames(qapp, editor, *frame, frames, scalingMs);
    // The level holds the scaled sizes: the frames did scale.
    const float scaled = level.SpriteSystem.Items[size_t(crowd.front() - 1)].Width / firstWidth;
    // Escape: every sprite back, no edit, so every round starts alike.
    form.CancelAction();
    form.ReleaseOnView(true, true);
    qapp.processEvents();
    std::printf("round %d: frame ms %.2f idle, %.2f chosen, %.2f scaling (the last %.3f times)\n",
                round, Median(std::vector<double>(idleMs.end() - frames, idleMs.end())),
                Median(std::vector<double>(chosenMs.end() - frames, chosenMs.end())),
                Median(std::vector<double>(scalingMs.end() - frames, scalingMs.end())), scaled);
  }
  const double idle = Median(idleMs), scaling = Median(scalingMs);
  std::printf("median frame ms, idle:              %.3f\n", idle);
  std::printf("median frame ms, the crowd chosen:  %.3f (for information)\n", Median(chosenMs));
  std::printf("median ms, the frame round them:    %.3f (for information)\n", Median(frameMs));
  std::printf("median frame ms, scaling the crowd: %.3f\n", scaling);
  std::printf("scaling frame / idle frame: %.2f (goal <= 1.5)\n", scaling / idle);
  std::printf("result handle_scale_frame %.4f\n", scaling / idle);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnEditorWindow(argc, argv, "bench_handles", 30, WriteLevel, Measure);
}
