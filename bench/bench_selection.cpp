// Several sprites selected at once, on the editor's real window and frame, in a
// level of 1,000,000 sprites: 990,000 spread over the strip as make_bench_map
// spreads them, and 10,000 small ones crowding the row in the middle of the view.
//   - the frame while the crowd, selected, is dragged up and down through the
//     rows in view, against the frame with nothing selected (goal <= 1.5);
//   - a rubber band over the crowd (ObjectsInBand and EditSession::Select),
//     against one frame (goal <= 3);
//   - the objects panel's filter typed into its box over all 1,000,000
//     sprites, a name and a Y range, until the panel is shown again, against
//     one frame (goal <= 20).
// Both run in the sprite selection mode, with the same camera and the same
// cursor path. The sides take turns over several rounds and each figure is the
// ratio of their medians, so a slow spell of a shared machine weighs on both.
//   bench_selection [FRAMES [ROUNDS]]   (under xvfb-run; the data is the build
//                                        folder's, as for tarvelon-editor)
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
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
#include "window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kLevelSprites = 1'000'000;
constexpr long kCrowd = 10'000;
constexpr int32_t kCrowdRow = 1;
// Small, as a designer's 10,000 sprites in one view would be: together they
// cover the view about twice, where 0.12 would cover it a hundred times.
constexpr float kCrowdSize = 0.02f;
constexpr float kCrowdHalfWidth = 0.75f;      // within the view's 0.8
constexpr float kCameraY = kCrowdRow + 0.5f;  // the crowd's row in the middle of the view
constexpr int kBandsPerRound = 5;
constexpr ObjectKind kSprites = ObjectKind::Sprite;

// The band over the crowd's row, within the view.
constexpr RubberBand kBand{
    true, {-kCrowdHalfWidth, float(kCrowdRow)}, {kCrowdHalfWidth, float(kCrowdRow) + 0.9999f}};

// Writes the level into `folder`; returns its path, or "" after saying why.
std::string WriteLevel(const std::filesystem::path& folder) {
  MapContents level;
  AddBenchSprites(level, {.count = kLevelSprites - kCrowd, .image = "asteroid_small.png"});
  AddBenchSprites(level, {.count = kCrowd,
                          .image = "asteroid_small.png",
                          .firstRow = kCrowdRow,
                          .rows = 1,
                          .size = kCrowdSize,
                          .halfWidth = kCrowdHalfWidth});
  return WriteBenchLevel(level, folder, "selection.map");
}

void CursorAtCentre(AppState& state) {
  state.MouseX = state.ViewWidth / 2;
  state.MouseY = state.ViewHeight / 2;
}

// One frame as the editor runs it, the cursor at step `step` of a path up and
// down a third of the view from its centre (half a row each way), so a carried
// selection crosses into the rows above and below.
double TimedFrame(QApplication& qapp, EditorApp& editor, int step) {
  constexpr int kStepsPerSweep = 24;
  AppState& state = editor.state;
  CursorAtCentre(state);
  state.MouseY += int(
      std::lround(state.ViewHeight / 3.0 * std::sin(step * 2 * std::numbers::pi / kStepsPerSweep)));
  const auto start = Clock::now();
  RunFrame(editor.form, state);
  qapp.processEvents();
  return MillisecondsSince(start);
}

// `frames` timed frames after an untimed one (new drawing state compiles on
// first use), appended to `ms`.
void RunFrames(QApplication& qapp, EditorApp& editor, int frames, std::vector<double>& ms) {
  TimedFrame(qapp, editor, 0);
  for (int i = 1; i <= frames; ++i) ms.push_back(TimedFrame(qapp, editor, i));
}

// A press on a selected sprite at the view's centre, as the view reports one:
// the pick at the press's pixel, then the handler, which picks the whole
// selection up. A press that finds an unselected sprite there is taken as one
// on the first selected, whose readout the press then carries.
double PickUpSelection(EditorApp& editor) {
  AppState& state = editor.state;
  EditSession& session = editor.form.Session();
  CursorAtCentre(state);
  const auto start = Clock::now();
  PickAtClick(editor.form, state, state.MouseX, state.MouseY);
  if (!editor.form.Selection().IsChosen(kSprites, session.Cursor.picked))
    session.Cursor.picked = editor.form.Selection().Current(kSprites);
  editor.form.PressOnView();
  return MillisecondsSince(start);
}

// The times of one drag of the selection.
struct DragTimes {
  std::vector<double> frameMs, followMs, pickUpMs;
  size_t carried = 0;
};

// Picks the selection up, runs `frames` frames carrying it along the cursor's
// path, and times the carry's own part of a frame alone: the selection shown
// afresh half a row above or below the grab (the row index's work).
bool Drag(QApplication& qapp, EditorApp& editor, int frames, DragTimes& times) {
  TForm1& form = editor.form;
  EditSession& session = form.Session();
  times.pickUpMs.push_back(PickUpSelection(editor));
  if (!form.Selecting().Carrying(kSprites)) {
    std::fprintf(stderr, "the press picked nothing up\n");
    return false;
  }
  times.carried = form.Selecting().Carried()->Moves.size();
  RunFrames(qapp, editor, frames, times.frameMs);
  const TPoint3f cursor = session.Cursor.world;
  for (int i = 0; i < frames; ++i) {
    session.Cursor.world.y = form.Selecting().Carried()->Grab.y + (i % 2 ? 0.5f : -0.5f);
    const auto start = Clock::now();
    form.FollowCursor();
    times.followMs.push_back(MillisecondsSince(start));
  }
  session.Cursor.world = cursor;
  // Let go as a click (the selection keeps following), then Escape puts it
  // back where it was picked up: no edit, so every round starts alike.
  form.ReleaseOnView(false, true);
  form.CancelAction();
  qapp.processEvents();
  return true;
}

double LastMedian(const std::vector<double>& ms, int count) {
  return Median(std::vector<double>(ms.end() - count, ms.end()));
}

// The first `count` sprites of rows [0, rows) that are not in `crowd`.
std::vector<int32_t> SpreadSprites(const T_XObject_System& sprites, int32_t rows, long count,
                                   const std::vector<int32_t>& crowd) {
  std::vector<int32_t> numbers;
  for (int32_t n = 1; n <= sprites.Count && long(numbers.size()) < count; ++n)
    if (sprites.Items[n - 1].Row < rows && !std::binary_search(crowd.begin(), crowd.end(), n))
      numbers.push_back(n);
  return numbers;
}

// The objects panel's filter box, typed into as the designer does: the text
// set at once (as a paste), timed until the event loop has shown the result.
double TimedFilter(QApplication& qapp, QLineEdit* box, const QString& text) {
  box->clear();
  qapp.processEvents();
  const auto start = Clock::now();
  box->setText(text);
  qapp.processEvents();
  return MillisecondsSince(start);
}

// A name every sprite has (the filter keeps them all) and the Y range of a
// hundred rows (about 1 % of them), in turn with plain frames.
int MeasurePanelFilter(QApplication& qapp, EditorApp& editor, int frames, int rounds) {
  TForm1& form = editor.form;
  form.Selection().Choose(kSprites, {});
  form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
  form.findChild<QAction*>(QStringLiteral("Objects1"))->trigger();
  auto* box = form.findChild<QLineEdit*>(QStringLiteral("ObjectsFilter"));
  if (box == nullptr || box->isHidden()) {
    std::fprintf(stderr, "the objects panel did not open\n");
    return 1;
  }
  qapp.processEvents();
  const QString texts[] = {QStringLiteral("asteroid"), QStringLiteral("100..200")};
  std::vector<double> plainMs, filterMs[std::size(texts)];
  for (int round = 1; round <= rounds; ++round) {
    RunFrames(qapp, editor, frames, plainMs);
    for (size_t i = 0; i < std::size(texts); ++i)
      filterMs[i].push_back(TimedFilter(qapp, box, texts[i]));
  }
  box->clear();
  const double plain = Median(plainMs), name = Median(filterMs[0]), range = Median(filterMs[1]);
  std::printf("median frame ms, panel open:         %.3f\n", plain);
  std::printf("median panel filter ms, name:        %.3f\n", name);
  std::printf("median panel filter ms, Y range:     %.3f\n", range);
  std::printf("panel filter / frame: %.2f (goal <= 20)\n", std::max(name, range) / plain);
  std::printf("result objects_panel_filter %.4f\n", std::max(name, range) / plain);
  return 0;
}

int Measure(QApplication& qapp, EditorApp& editor, int frames, int rounds) {
  TForm1& form = editor.form;
  EditSession& session = form.Session();
  const Level& level = form.Document();
  form.XiButton2Click();  // the sprite selection mode, through its button
  editor.state.Camera.CameraY = kCameraY;
  std::printf("sprites: %d\n", level.SpriteSystem.Count);
  std::printf("view: %d x %d, camera y %g\n", editor.state.ViewWidth, editor.state.ViewHeight,
              editor.state.Camera.CameraY);
  // For information: as many sprites over the first hundred rows (the camera's
  // among them), about a hundred a row, which tells the cost of a crowded row
  // from that of the number of sprites.
  const std::vector<int32_t> spread =
      SpreadSprites(level.SpriteSystem, 102, kCrowd, ObjectsInBand(level.SpriteSystem, kBand));

  std::vector<double> plainMs, bandMs, releaseMs, selectedMs;
  DragTimes crowd, spreadOut;
  size_t selected = 0;
  for (int round = 1; round <= rounds; ++round) {
    form.Selection().Choose(kSprites, {});
    RunFrames(qapp, editor, frames, plainMs);

    for (int i = 0; i < kBandsPerRound; ++i) {
      form.Selection().Choose(kSprites, {});
      const auto start = Clock::now();
      form.Selection().Choose(kSprites, ObjectsInBand(level.SpriteSystem, kBand));
      bandMs.push_back(MillisecondsSince(start));
    }
    selected = form.Selection().ChosenOf(kSprites, level.SpriteSystem.Count).size();
    // The whole release of a band, as the view's handler runs it (the tab's
    // readouts too), for information.
    // A press on empty space at one corner starts the band, the cursor at the
    // other spans it; only the release is timed.
    form.Selection().Choose(kSprites, {});
    session.Cursor = CursorReadout{TPoint3f{kBand.from.x, kBand.from.y, 0}, 0};
    form.PressOnView();
    session.Cursor = CursorReadout{TPoint3f{kBand.to.x, kBand.to.y, 0}, 0};
    form.FollowCursor();
    const auto release = Clock::now();
    form.ReleaseOnView(true, true);
    releaseMs.push_back(MillisecondsSince(release));
    qapp.processEvents();
    RunFrames(qapp, editor, frames, selectedMs);
    if (!Drag(qapp, editor, frames, crowd)) return 1;

    form.Selection().Choose(kSprites, spread);
    if (!Drag(qapp, editor, frames, spreadOut)) return 1;
    std::printf(
        "round %d: frame ms %.2f nothing selected, %.2f dragging the crowd, "
        "%.2f dragging the spread\n",
        round, LastMedian(plainMs, frames), LastMedian(crowd.frameMs, frames),
        LastMedian(spreadOut.frameMs, frames));
  }
  const double plain = Median(plainMs), drag = Median(crowd.frameMs), band = Median(bandMs);
  std::printf("selected by the band: %zu, carried: %zu\n", selected, crowd.carried);
  std::printf("median frame ms, nothing selected:   %.3f\n", plain);
  std::printf("median frame ms, dragging the crowd: %.3f\n", drag);
  std::printf("  of it, showing the carry afresh:   %.3f\n", Median(crowd.followMs));
  std::printf("median band select ms:               %.3f\n", band);
  std::printf("For information:\n");
  std::printf("median band release handler ms:      %.3f\n", Median(releaseMs));
  std::printf("median pick-up ms, the crowd:        %.3f\n", Median(crowd.pickUpMs));
  std::printf("median frame ms, the crowd selected, not carried (its outlines): %.3f\n",
              Median(selectedMs));
  std::printf(
      "median frame ms, dragging %zu sprites over 102 rows: %.3f (%.2f of the frame;"
      " showing the carry afresh %.3f)\n",
      spreadOut.carried, Median(spreadOut.frameMs), Median(spreadOut.frameMs) / plain,
      Median(spreadOut.followMs));
  std::printf("drag frame / frame:  %.2f (goal <= 1.5)\n", drag / plain);
  std::printf("band select / frame: %.2f (goal <= 3)\n", band / plain);
  std::printf("result selection_drag_frame %.4f\n", drag / plain);
  std::printf("result selection_band_frame %.4f\n", band / plain);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunOnEditorWindow(argc, argv, "bench_selection", 30, WriteLevel,
                           [](QApplication& qapp, EditorApp& editor, int frames, int rounds) {
                             const int result = Measure(qapp, editor, frames, rounds);
                             return result == 0 ? MeasurePanelFilter(qapp, editor, frames, rounds)
                                                : result;
                           });
}
