// A save with the backup it now keeps in the data folder (LevelBackups::Keep:
// the saved file copied there, the oldest beyond ten dropped) against the save
// alone, for a 500,000-sprite level: what keeping the versions adds to Ctrl+S.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_level.h"
#include "editor/level_backups.h"
#include "mapfile/map_file.h"
#include "seconds_reporter.h"

namespace {

constexpr long kSprites = 500'000;

struct BenchFiles {
  std::string root;
  MapContents level;
  std::string Level() const { return root + "/level.map"; }
  std::string Backups() const { return root + "/backups"; }
  ~BenchFiles() { std::filesystem::remove_all(root); }
};

const BenchFiles& Files() {
  static const BenchFiles files = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-backups-XXXXXX");
    BenchFiles f{::mkdtemp(pattern.data()) ? pattern : std::string(), {}};
    AddBenchSprites(f.level, {kSprites, "asteroid.png"});
    return f;
  }();
  return files;
}

void Save(benchmark::State& state) {
  const BenchFiles& f = Files();
  for (auto _ : state)
    if (!SaveMap(f.Level(), f.level, Backup::KeepPrevious).ok()) state.SkipWithError("save");
}

void SaveAndKeepBackup(benchmark::State& state) {
  const BenchFiles& f = Files();
  const LevelBackups backups(f.Backups());
  for (auto _ : state) {
    if (!SaveMap(f.Level(), f.level, Backup::KeepPrevious).ok()) state.SkipWithError("save");
    if (!backups.Keep(f.Level(), {f.level.sprites, f.level.generators, f.level.guns}).ok())
      state.SkipWithError("backup");
  }
}

}  // namespace

// Enough runs that the kept versions reach their limit and the oldest go too.
BENCHMARK(Save)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAndKeepBackup)->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Files();  // made before any timing
  SecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.seconds;
  if (t.count("Save") && t.count("SaveAndKeepBackup")) {
    const double ratio = t.at("SaveAndKeepBackup") / t.at("Save");
    std::printf("\nsave + backup / save, %ld sprites: %.2f (goal <= 3)\n", kSprites, ratio);
    std::printf("result backups_save %.4f\n", ratio);
  }
  benchmark::Shutdown();
  return 0;
}
