// Undo cost in a 1,000,000-sprite level: deleting one sprite from the middle,
// then undoing and redoing it, against the delete alone. Commands keep the one
// object and its number, so the three together should cost about three deletes
// whatever the size of the level. Also the drop of 10,000 selected sprites from
// the middle (one move command) against its undo.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "editor/document.h"
#include "seconds_reporter.h"

namespace {

constexpr int32_t kSprites = 1'000'000;
// Every run deletes one sprite per iteration; a fixed count keeps the level
// within 5 % of its size over all three runs.
constexpr int64_t kIterations = 15'000;

LevelDocument& Document() {
  static LevelDocument* document = [] {
    auto* d = new LevelDocument;
    Level& level = d->Content();
    level.AllocateRows();
    TXObject sprite;
    sprite.FileName = "asteroid_large_03.png";  // beyond the short-string buffer
    sprite.Width = sprite.Height = sprite.Aspect = 1;
    for (int32_t i = 0; i < kSprites; ++i) {
      sprite.X = float(i % 7);
      sprite.Y = float(i) * (9999.0f / kSprites);
      AddSprite(level.SpriteSystem, sprite);
    }
    return d;
  }();
  return *document;
}

int32_t Middle() { return Document().Content().SpriteSystem.Count / 2; }

// The 10,000 sprites around the middle (a hundred rows), each moved half a row
// forward, so about half of them change rows, as a dragged selection does.
constexpr int32_t kMovedSprites = 10'000;
constexpr float kMoveY = 0.5f;
// Each iteration runs the other half untimed; a fixed count keeps the run short.
constexpr int64_t kMoveIterations = 200;

std::vector<ObjectMove> MovesAroundMiddle() {
  const T_XObject_System& sprites = Document().Content().SpriteSystem;
  std::vector<ObjectMove> moves;
  moves.reserve(kMovedSprites);
  for (int32_t n = Middle() - kMovedSprites / 2; n < Middle() + kMovedSprites / 2; ++n) {
    const TXObject& sprite = sprites.Items[n - 1];
    const TPoint3f from{sprite.X, sprite.Y, sprite.Z};
    moves.push_back({n, from, {from.x, from.y + kMoveY, from.z}});
  }
  return moves;
}

// The move alone is timed; its undo, untimed, leaves the level as it was.
void MoveSelection(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ObjectMove> moves = MovesAroundMiddle();
    state.ResumeTiming();
    document.Move<TXObject>(std::move(moves));
    state.PauseTiming();
    document.Undo();
    state.ResumeTiming();
  }
}

void UndoMoveSelection(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) {
    state.PauseTiming();
    document.Move<TXObject>(MovesAroundMiddle());
    state.ResumeTiming();
    document.Undo();
  }
}

// Every sprite of the level deleted as one edit (the selection of all), then its
// undo and its redo, each timed on its own; the level is whole again after each
// iteration.
std::vector<int32_t> AllNumbers() {
  std::vector<int32_t> numbers(Document().Content().SpriteSystem.Count);
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = int32_t(i + 1);
  return numbers;
}
constexpr int64_t kDeleteAllIterations = 3;

void DeleteAll(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<int32_t> numbers = AllNumbers();
    state.ResumeTiming();
    document.Delete<TXObject>(std::move(numbers));
    state.PauseTiming();
    document.Undo();
    state.ResumeTiming();
  }
}

void UndoDeleteAll(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) {
    state.PauseTiming();
    document.Delete<TXObject>(AllNumbers());
    state.ResumeTiming();
    document.Undo();
  }
}

void RedoDeleteAll(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) {
    state.PauseTiming();
    document.Delete<TXObject>(AllNumbers());
    document.Undo();
    state.ResumeTiming();
    document.Redo();
    state.PauseTiming();
    document.Undo();
    state.ResumeTiming();
  }
}

// The level's own delete, with no history: the floor.
void ModelDelete(benchmark::State& state) {
  T_XObject_System& sprites = Document().Content().SpriteSystem;
  for (auto _ : state) DeleteSprite(sprites, Middle());
}

// The delete as the editor makes it: one command on the history.
void DeleteEdit(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) document.Delete<TXObject>(Middle());
}

void DeleteUndoRedo(benchmark::State& state) {
  LevelDocument& document = Document();
  for (auto _ : state) {
    document.Delete<TXObject>(Middle());
    document.Undo();
    document.Redo();
  }
}

// Resident memory of the process in bytes.
double ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The history holds what an edit changed: deleting every object and undoing that
// leaves about the memory of the loaded level.
void ReportMemoryAfterDeleteAllAndUndo() {
  LevelDocument& document = Document();
  const double loaded = ResidentBytes();
  document.Delete<TXObject>(AllNumbers());
  const double deleted = ResidentBytes();
  document.Undo();
  const double undone = ResidentBytes();
  std::printf("resident MB: loaded %.0f, after delete-all %.0f, after its undo %.0f\n",
              loaded / 1e6, deleted / 1e6, undone / 1e6);
  std::printf("result undo_memory %.4f\n", undone / loaded);
  document.History().clear();
}

}  // namespace

// First, on the whole level: the deletes below leave it smaller.
BENCHMARK(MoveSelection)->Iterations(kMoveIterations);
BENCHMARK(UndoMoveSelection)->Iterations(kMoveIterations);
BENCHMARK(DeleteAll)->Iterations(kDeleteAllIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoDeleteAll)->Iterations(kDeleteAllIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(RedoDeleteAll)->Iterations(kDeleteAllIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelDelete)->Iterations(kIterations);
BENCHMARK(DeleteEdit)->Iterations(kIterations);
BENCHMARK(DeleteUndoRedo)->Iterations(kIterations);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Document();  // built before any timing
  ReportMemoryAfterDeleteAllAndUndo();
  SecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.seconds;
  if (t.count("DeleteUndoRedo") && t.count("DeleteEdit") && t.count("ModelDelete")) {
    const double edit = t.at("DeleteUndoRedo") / t.at("DeleteEdit");
    const double model = t.at("DeleteUndoRedo") / t.at("ModelDelete");
    std::printf("\ndelete+undo+redo / delete edit:  %.2f (goal <= 3)\n", edit);
    std::printf("delete+undo+redo / model delete: %.2f\n", model);
    std::printf("result undo_delete %.4f\nresult undo_delete_model %.4f\n", edit, model);
  }
  if (t.count("MoveSelection") && t.count("UndoMoveSelection")) {
    const double undo = t.at("UndoMoveSelection") / t.at("MoveSelection");
    std::printf("undo of a 10,000-sprite move / the move: %.2f (goal <= 2)\n", undo);
    std::printf("result undo_move_selection %.4f\n", undo);
  }
  if (t.count("DeleteAll") && t.count("UndoDeleteAll") && t.count("RedoDeleteAll")) {
    const double undo = t.at("UndoDeleteAll") / t.at("DeleteAll");
    const double redo = t.at("RedoDeleteAll") / t.at("DeleteAll");
    std::printf("undo / delete of all 1M sprites: %.2f, redo: %.2f (goal <= 2)\n", undo, redo);
    std::printf("result undo_delete_all %.4f\nresult redo_delete_all %.4f\n", undo, redo);
  }
  benchmark::Shutdown();
  return 0;
}
