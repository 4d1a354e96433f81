// Start-up's look at the recovery folder (RecoveryStore::Orphans: what a
// crashed editor left, the locks it takes, the temporaries it clears) with
// 10,000 files in it that are not recovery entries, against reading the
// names of that folder alone: the scan must cost about a listing, whatever the
// folder holds. The same scan of an empty folder is printed beside it, and the
// difference, which start-up adds to its time, for information.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/recovery_store.h"
#include "seconds_reporter.h"

namespace {

constexpr int kJunk = 10'000;

// The two folders, in a temporary one removed at the end.
struct BenchFolders {
  std::string root;
  std::string operator/(const char* name) const { return root + "/" + name; }
  ~BenchFolders() { std::filesystem::remove_all(root); }
};

const BenchFolders& Folders() {
  static const BenchFolders folders = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-recovery-XXXXXX");
    BenchFolders t{::mkdtemp(pattern.data()) ? pattern : std::string()};
    std::filesystem::create_directories(t / "empty");
    std::filesystem::create_directories(t / "junk");
    // Names of every kind a crowded folder gathers, some close to an entry's.
    const char* const kinds[] = {"junk-%d.map", "%d.map",  "%d-x.lock", "notes-%d.txt",
                                 "-%d.json",    "%d-.map", ".%d-1.map", "%d-1.map.old"};
    char name[64];
    for (int i = 0; i < kJunk; ++i) {
      std::snprintf(name, sizeof name, kinds[i % std::size(kinds)], i);
      std::ofstream(t / "junk" + "/" + name) << 'j';
    }
    return t;
  }();
  return folders;
}

void Scan(benchmark::State& state, const std::string& folder) {
  for (auto _ : state) {
    RecoveryStore store(folder);
    benchmark::DoNotOptimize(store.Orphans());
  }
}

void ScanEmptyFolder(benchmark::State& state) { Scan(state, Folders() / "empty"); }
void ScanJunkFolder(benchmark::State& state) { Scan(state, Folders() / "junk"); }

void ListJunkFolder(benchmark::State& state) {
  const std::string folder = Folders() / "junk";
  for (auto _ : state) {
    DIR* dir = ::opendir(folder.c_str());
    size_t names = 0;
    while (const dirent* entry = ::readdir(dir)) names += entry->d_name[0] != 0;
    ::closedir(dir);
    benchmark::DoNotOptimize(names);
  }
}

}  // namespace

BENCHMARK(ScanEmptyFolder);
BENCHMARK(ScanJunkFolder);
BENCHMARK(ListJunkFolder);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Folders();  // made before any timing
  SecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.seconds;
  if (t.count("ScanJunkFolder") && t.count("ListJunkFolder") && t.count("ScanEmptyFolder")) {
    const double ratio = t.at("ScanJunkFolder") / t.at("ListJunkFolder");
    const double extraMs = (t.at("ScanJunkFolder") - t.at("ScanEmptyFolder")) * 1000;
    std::printf("\nrecovery scan of 10,000 junk files / listing them: %.2f (goal <= 3)\n", ratio);
    std::printf("start-up time the 10,000 files add: %.1f ms\n", extraMs);
    std::printf("result recovery_scan_junk %.4f\nresult recovery_junk_extra_ms %.4f\n", ratio,
                extraMs);
  }
  benchmark::Shutdown();
  return 0;
}
