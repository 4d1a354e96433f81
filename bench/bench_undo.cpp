// Undo cost in a 1,000,000-sprite level: deleting one sprite from the middle,
// then undoing and redoing it, against the delete alone. Commands keep the one
// object and its number, so the three together should cost about three deletes
// whatever the size of the level. Also the drop of 10,000 selected sprites from
// the middle (one move command) against its undo. Then edits of the whole level
// (delete, move, paste, property, drawing order), each edit against its undo and
// its redo, and the resident memory after deleting everything and undoing that.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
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

// Mass edits of the whole level other than the delete: each one's edit, undo and
// redo timed on their own, the level as loaded again after every iteration.
// What an edit needs is made untimed (the moves, the records, the new versions).
struct MassEdit {
  std::function<void()> prepare;  // untimed, before the edit
  std::function<void()> apply;
};

MassEdit MassMove() {
  auto moves = std::make_shared<std::vector<ObjectMove>>();
  return {[moves] {
            const T_XObject_System& sprites = Document().Content().SpriteSystem;
            moves->clear();
            moves->reserve(sprites.Count);
            for (int32_t n = 1; n <= sprites.Count; ++n) {
              const TXObject& s = sprites.Items[n - 1];
              moves->push_back({n, {s.X, s.Y, s.Z}, {s.X, s.Y + kMoveY, s.Z}});
            }
          },
          [moves] { Document().Move<TXObject>(std::move(*moves)); }};
}

MassEdit MassPaste() {
  auto records = std::make_shared<MapContents>();
  return {[records] {
            const T_XObject_System& sprites = Document().Content().SpriteSystem;
            records->sprites.assign(sprites.Items.begin(), sprites.Items.begin() + sprites.Count);
          },
          [records] { Document().Add(*records, "Paste"); }};
}

MassEdit MassProperty() {
  auto edits = std::make_shared<std::vector<std::pair<int32_t, TXObject>>>();
  return {[edits] {
            const T_XObject_System& sprites = Document().Content().SpriteSystem;
            edits->clear();
            edits->reserve(sprites.Count);
            for (int32_t n = 1; n <= sprites.Count; ++n) {
              TXObject edited = sprites.Items[n - 1];
              edited.Spin += 10;
              edits->emplace_back(n, edited);
            }
          },
          [edits] {
            Document().Edit<TXObject>(std::move(*edits), nullptr, QStringLiteral("Spin"));
            Document().EndEditMerge();
          }};
}

MassEdit MassOrder() {
  // Every other sprite to the front: half the level changes its place in the order.
  auto numbers = std::make_shared<std::vector<int32_t>>();
  return {[numbers] {
            numbers->clear();
            for (int32_t n = 1; n <= Document().Content().SpriteSystem.Count; n += 2)
              numbers->push_back(n);
          },
          [numbers] { Document().ReorderSprites(*numbers, OrderChange::ToFront); }};
}

void EditOnly(benchmark::State& state, MassEdit (*make)()) {
  const MassEdit edit = make();
  for (auto _ : state) {
    state.PauseTiming();
    edit.prepare();
    state.ResumeTiming();
    edit.apply();
    state.PauseTiming();
    Document().Undo();
    state.ResumeTiming();
  }
}

void UndoOnly(benchmark::State& state, MassEdit (*make)()) {
  const MassEdit edit = make();
  for (auto _ : state) {
    state.PauseTiming();
    edit.prepare();
    edit.apply();
    state.ResumeTiming();
    Document().Undo();
  }
}

void RedoOnly(benchmark::State& state, MassEdit (*make)()) {
  const MassEdit edit = make();
  for (auto _ : state) {
    state.PauseTiming();
    edit.prepare();
    edit.apply();
    Document().Undo();
    state.ResumeTiming();
    Document().Redo();
    state.PauseTiming();
    Document().Undo();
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
constexpr const char* kMassEdits[] = {"Move", "Paste", "Property", "Order"};
#define TARVELON_MASS_EDIT(Name)                \
  BENCHMARK_CAPTURE(EditOnly, Name, Mass##Name) \
      ->Iterations(kDeleteAllIterations)        \
      ->Unit(benchmark::kMillisecond);          \
  BENCHMARK_CAPTURE(UndoOnly, Name, Mass##Name) \
      ->Iterations(kDeleteAllIterations)        \
      ->Unit(benchmark::kMillisecond);          \
  BENCHMARK_CAPTURE(RedoOnly, Name, Mass##Name) \
      ->Iterations(kDeleteAllIterations)        \
      ->Unit(benchmark::kMillisecond);
TARVELON_MASS_EDIT(Move)
TARVELON_MASS_EDIT(Paste)
TARVELON_MASS_EDIT(Property)
TARVELON_MASS_EDIT(Order)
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
  for (const char* name : kMassEdits) {
    const std::string edit = std::string("EditOnly/") + name;
    const std::string undo = std::string("UndoOnly/") + name;
    const std::string redo = std::string("RedoOnly/") + name;
    if (!t.count(edit) || !t.count(undo) || !t.count(redo)) continue;
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::printf("undo / %s of all 1M sprites: %.2f, redo: %.2f (goal <= 2; edit %.0f ms)\n",
                lower.c_str(), t.at(undo) / t.at(edit), t.at(redo) / t.at(edit), t.at(edit) * 1e3);
    std::printf("result undo_%s_all %.4f\nresult redo_%s_all %.4f\n", lower.c_str(),
                t.at(undo) / t.at(edit), lower.c_str(), t.at(redo) / t.at(edit));
  }
  benchmark::Shutdown();
  return 0;
}
