// Map file speed against the machine's own file speed, and the cost of the
// per-frame row visit against the size of the level. Prints ratios from one run.
//
// Level: 1,000,000 sprites (12-character names from a 100-name catalogue),
// 100,000 generators, 100,000 guns. The resident memory of a loaded sprite is
// taken on levels of sprites only, each loaded by a fresh run of this program
// (--sprite-memory-of FILE), so nothing else it holds counts; --sprite-memory
// measures only that.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mapfile/file_io.h"
#include "mapfile/map_file.h"

namespace {

constexpr int kSprites = 1'000'000;
constexpr int kGenerators = 100'000;
constexpr int kGuns = 100'000;
constexpr int kCatalogueNames = 100;
constexpr int kSmallLevel = 1'000;
constexpr int32_t kCameraRow = 5000;  // visits rows 5000..5002
constexpr int kVisibleSprites = 300;  // of the small level, in the visited rows
constexpr double kFileMinSeconds = 3.0;
// The one image of the editor's benchmark levels (bench/frame_bench.sh runs
// make_bench_map with it): 18 characters, beyond the short-string buffer.
constexpr const char* kMakeBenchMapName = "asteroid_small.png";
constexpr const char* kSpriteMemoryFlag = "--sprite-memory-of";
constexpr const char* kSpriteMemoryOnlyFlag = "--sprite-memory";

// A level with short names for its lists; never copied, so the names stay its own.
struct Level : ::Level {
  Level() { AllocateRows(); }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;
  T_XObject_System& sprites = SpriteSystem;
  T_Generator_System& generators = GeneratorSystem;
  TGun_System& guns = GunSystem;
};

std::string CatalogueName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "sprite%02d.png", i);  // 12 characters
  return name;
}

void FillCatalogue(T_XObject_System& sprites) {
  for (int i = 0; i < kCatalogueNames; ++i) {
    AddCatalogueEntry(sprites, CatalogueName(i), Point2f(256, 128));
  }
}

// Spreads objects over all 10000 rows.
float RowY(int i, int spread) { return static_cast<float>(i % spread) + 0.25f + (i % 7) * 0.1f; }

TXObject BigLevelSprite(int i) {
  TXObject s;
  s.X = (i % 200) * 0.01f - 1.0f;
  s.Y = RowY(i, kRowCount);
  s.Angle = static_cast<float>(i % 360);
  s.Spin = 5;
  s.Aspect = 0.5f;
  s.Width = 0.4f;
  s.Height = 0.2f;
  s.FileName = CatalogueName(i % kCatalogueNames);
  return s;
}

void FillBigLevel(Level& level) {
  FillCatalogue(level.sprites);
  for (int i = 0; i < kSprites; ++i) AddSprite(level.sprites, BigLevelSprite(i));
  for (int i = 0; i < kGenerators; ++i) {
    TGenerator g;
    g.Y = RowY(i, kRowCount);
    g.Kind = i % 2;
    g.Variant = i % 10;
    g.Frequency = 2;
    g.Quantity = 5;
    AddGenerator(level.generators, g);
  }
  for (int i = 0; i < kGuns; ++i) {
    TGun gun;
    gun.Y = RowY(i, kRowCount);
    gun.Version = 1;
    AddGun(level.guns, gun);
  }
}

// ---- the map tool, run as a pipeline runs it ----

// tarvelon-map beside this program, or the one TARVELON_MAP_TOOL names.
std::string ToolPath() {
  if (const char* tool = std::getenv("TARVELON_MAP_TOOL")) return tool;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarvelon-map";
}

struct ChildRun {
  bool ok = false;
  double cpuSeconds = 0;  // user + system
};

// Runs the program with stdout into outPath; its peak memory from wait4.
ChildRun RunChild(const std::vector<std::string>& args, const std::string& outPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {};
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return {};
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// ---- the shared files and levels ----

struct Fixture {
  std::string folder;
  std::string mapPath;
  std::string jsonPath;        // the big level as tarvelon-map dump writes it
  std::vector<uint8_t> bytes;  // the encoded big level
  std::unique_ptr<Level> big;
  std::unique_ptr<Level> visitSmall, visitBig;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

TXObject VisitSprite(int i, float y) {
  TXObject s;
  s.X = static_cast<float>(i);
  s.Y = y;
  s.FileName = CatalogueName(i % kCatalogueNames);
  return s;
}

// Small: 300 sprites in the visited rows among 1000. Big: the same 1000 plus
// 999,000 elsewhere, interleaved so the visited ones lie spread over the list.
void BuildVisitLevels(Fixture& f) {
  f.visitSmall = std::make_unique<Level>();
  f.visitBig = std::make_unique<Level>();
  std::vector<TXObject> records;
  for (int i = 0; i < kSmallLevel; ++i) {
    const float y = i < kVisibleSprites ? kCameraRow + (i % 3) + 0.5f : RowY(i, kCameraRow);
    records.push_back(VisitSprite(i, y));
  }
  Level small, big;
  for (const TXObject& s : records) AddSprite(small.sprites, s);
  const int othersPerSmall = (kSprites - kSmallLevel) / kSmallLevel;
  int other = 0;
  for (const TXObject& s : records) {
    AddSprite(big.sprites, s);
    for (int k = 0; k < othersPerSmall; ++k, ++other) {
      // Every row but the three visited ones.
      const int row = other % (kRowCount - 3);
      const float y = static_cast<float>(row < kCameraRow ? row : row + 3) + 0.5f;
      AddSprite(big.sprites, VisitSprite(other, y));
    }
  }
  // Levels this size reach the editor from a file: load them the same way.
  const auto reload = [&](const Level& from, Level& to) {
    const std::string path = f.folder + "/visit.map";
    if (!SaveMap(path, from).ok() || !LoadMap(path, to).ok()) {
      std::fprintf(stderr, "cannot build the visit levels in %s\n", f.folder.c_str());
    }
  };
  reload(small, *f.visitSmall);
  reload(big, *f.visitBig);
}

void MakeFolder() {
  char pattern[] = "/tmp/tarvelon-bench-XXXXXX";
  Shared().folder = ::mkdtemp(pattern);
}

void SetUp() {
  Fixture& f = Shared();
  MakeFolder();
  f.mapPath = f.folder + "/big.map";
  f.big = std::make_unique<Level>();
  FillBigLevel(*f.big);
  f.bytes = EncodeMap(*f.big);
  const MapReport saved = SaveMap(f.mapPath, *f.big);
  if (!saved.ok()) std::fprintf(stderr, "%s\n", saved.message.c_str());
  f.jsonPath = f.folder + "/big.json";
  if (!RunChild({ToolPath(), "dump", f.mapPath}, f.jsonPath).ok) {
    std::fprintf(stderr, "%s dump failed\n", ToolPath().c_str());
  }
  BuildVisitLevels(f);
}

// TARVELON_BENCH_KEEP=1 leaves the files behind, to profile the tool on them.
void TearDown() {
  if (const char* keep = std::getenv("TARVELON_BENCH_KEEP"); keep && *keep == '1') {
    std::fprintf(stderr, "files kept in %s\n", Shared().folder.c_str());
    return;
  }
  std::filesystem::remove_all(Shared().folder);
}

// ---- the baselines: the same bytes through plain system calls ----

// The file read once into fresh memory that the reader keeps, as a load must fill
// memory it did not have: the pages are freed outside the timing. hugePages: the
// buffer marked for huge pages, as LoadMap's own buffers are.
void PlainRead(benchmark::State& state, bool hugePages) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    const int fd = ::open(f.mapPath.c_str(), O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    const size_t size = static_cast<size_t>(info.st_size);
    void* buffer =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (hugePages) AdviseHugePages(buffer, size);
    size_t done = 0;
    while (done < size) {
      const ssize_t got = ::read(fd, static_cast<uint8_t*>(buffer) + done, size - done);
      if (got <= 0) break;
      done += got;
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer);
    state.PauseTiming();
    ::munmap(buffer, size);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// The file read as cat reads it: 128 KiB at a time into one small buffer.
constexpr size_t kReadBlockBytes = 128 << 10;

void PlainReadBlocks(benchmark::State& state) {
  const Fixture& f = Shared();
  std::vector<uint8_t> block(kReadBlockBytes);
  for (auto _ : state) {
    const int fd = ::open(f.mapPath.c_str(), O_RDONLY);
    while (::read(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// sync: with fsync, as a save must do to be a save.
void PlainWrite(benchmark::State& state, bool sync) {
  const Fixture& f = Shared();
  const std::string path = f.folder + "/plain.bin";
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (done < f.bytes.size()) {
      const ssize_t put = ::write(fd, f.bytes.data() + done, f.bytes.size() - done);
      if (put <= 0) break;
      done += put;
    }
    if (sync) ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// ---- the map code ----

void Load(benchmark::State& state) {
  const Fixture& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Level>();  // a fresh level, as at the first load of a run
    FillCatalogue(level->sprites);
    state.ResumeTiming();
    // What File > Load runs once the designer has chosen the file.
    const MapReport report = LoadMap(f.mapPath, *level);
    if (!report.ok() || level->sprites.Count != kSprites) state.SkipWithError("load failed");
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void Save(benchmark::State& state) {
  const Fixture& f = Shared();
  const std::string path = f.folder + "/saved.map";
  for (auto _ : state) {
    if (!SaveMap(path, *f.big).ok()) {
      state.SkipWithError("save failed");
    }
  }
  state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

// ---- the map tool ----

// CPU seconds per run of each program benchmark, for the CPU column.
std::map<std::string, double>& ChildCpu() {
  static std::map<std::string, double> cpu;
  return cpu;
}

void Child(benchmark::State& state, const char* name, std::vector<std::string> args,
           const char* out) {
  double cpu = 0;
  for (auto _ : state) {
    const ChildRun run = RunChild(args, out);
    if (!run.ok) state.SkipWithError((args[0] + " failed").c_str());
    cpu += run.cpuSeconds;
  }
  ChildCpu()[name] = cpu / std::max<double>(1, state.iterations());
}

// Peak resident memory of a run in KiB, as /usr/bin/time reports it: wait4
// would count this large process's memory, which the child shares until exec.
long PeakKiB(const std::vector<std::string>& args) {
  const std::string report = Shared().folder + "/peak.txt";
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
  timed.insert(timed.end(), args.begin(), args.end());
  if (!RunChild(timed, "/dev/null").ok) return 0;
  long kib = 0;
  if (std::FILE* in = std::fopen(report.c_str(), "r")) {
    if (std::fscanf(in, "%ld", &kib) != 1) kib = 0;
    std::fclose(in);
  }
  return kib;
}

void Visit(benchmark::State& state, bool bigLevel) {
  const Fixture& f = Shared();
  const T_XObject_System& sprites = bigLevel ? f.visitBig->sprites : f.visitSmall->sprites;
  int visited = 0;
  for (auto _ : state) {
    float sum = 0;
    visited = 0;
    sprites.ForEachVisible(kCameraRow, [&](int32_t i) {
      sum += sprites.Items[i].X + sprites.Items[i].Angle;  // touch the record, as a draw does
      ++visited;
    });
    benchmark::DoNotOptimize(sum);
  }
  if (visited != kVisibleSprites) state.SkipWithError("wrong objects visited");
  state.counters["objects"] = sprites.Count;
}

// Peak memory of dump and pack beyond the tool's own (its peak on an empty
// level), per byte of the binary map.
struct ToolMemory {
  double dump = 0, pack = 0;
  long baseKiB = 0, dumpKiB = 0, packKiB = 0;
};

ToolMemory MeasureToolMemory() {
  const Fixture& f = Shared();
  ToolMemory m;
  const std::string empty = f.folder + "/empty.map", emptyJson = f.folder + "/empty.json";
  const uint8_t zeros[kEmptyMapBytes] = {};
  if (!WriteFileAtomically(empty, zeros).ok()) return m;
  RunChild({ToolPath(), "dump", empty}, emptyJson);
  m.baseKiB = std::max(PeakKiB({ToolPath(), "dump", empty}),
                       PeakKiB({ToolPath(), "pack", emptyJson, f.folder + "/e.map"}));
  m.dumpKiB = PeakKiB({ToolPath(), "dump", f.mapPath});
  m.packKiB = PeakKiB({ToolPath(), "pack", f.jsonPath, f.folder + "/p.map"});
  const double mapKiB = f.bytes.size() / 1024.0;
  m.dump = (m.dumpKiB - m.baseKiB) / mapKiB;
  m.pack = (m.packKiB - m.baseKiB) / mapKiB;
  return m;
}

// ---- resident memory of loaded sprites ----

// This process's resident memory in KiB (VmRSS), 0 if unknown.
long ResidentKiB() {
  long kib = 0;
  if (std::FILE* in = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
      if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
    }
    std::fclose(in);
  }
  return kib;
}

// The child's part: loads the map as File > Load does into a fresh level with
// the catalogue filled, and prints the resident memory that added (in bytes,
// taken once LoadMap has freed the file's bytes) and the sprites loaded.
int PrintLoadedResidentBytes(const char* path) {
  Level level;
  FillCatalogue(level.sprites);
  const long before = ResidentKiB();
  const MapReport report = LoadMap(path, level);
  const long after = ResidentKiB();
  if (!report.ok()) {
    std::fprintf(stderr, "%s\n", report.message.c_str());
    return 1;
  }
  std::printf("%ld %d\n", (after - before) * 1024, level.sprites.Count);
  return 0;
}

struct SpriteMemory {
  const char* level = "";
  long residentBytes = 0;
  size_t fileBytes = 0;  // the sprite records' bytes in the file
  int sprites = 0;
  double ratio = 0;  // resident bytes per sprite / file bytes per sprite
};

// Writes a level of kSprites sprites only (the big level's records, named by
// nameOf), loads it in a fresh run of this program and returns the figure.
SpriteMemory MeasureSpriteMemory(const char* level, const std::function<std::string(int)>& nameOf) {
  SpriteMemory m;
  m.level = level;
  const std::string path = Shared().folder + "/sprites.map";
  {
    MapContents contents;
    contents.sprites.reserve(kSprites);
    for (int i = 0; i < kSprites; ++i) {
      contents.sprites.push_back(BigLevelSprite(i));
      contents.sprites.back().FileName = nameOf(i);
    }
    if (!SaveMap(path, contents).ok()) return m;
  }
  m.fileBytes = std::filesystem::file_size(path) - kEmptyMapBytes;
  const std::string out = Shared().folder + "/resident.txt";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  if (!RunChild({self, kSpriteMemoryFlag, path}, out).ok) return m;
  if (std::FILE* in = std::fopen(out.c_str(), "r")) {
    if (std::fscanf(in, "%ld %d", &m.residentBytes, &m.sprites) != 2) m.sprites = 0;
    std::fclose(in);
  }
  if (m.sprites == kSprites) m.ratio = double(m.residentBytes) / double(m.fileBytes);
  std::filesystem::remove(path);
  return m;
}

// Both kinds of benchmark level: bench_map's 100 names of 12 characters, and
// make_bench_map's one name of 18. The figure is the larger ratio.
double PrintSpriteMemory() {
  const SpriteMemory levels[] = {
      MeasureSpriteMemory("100 names of 12 bytes",
                          [](int i) { return CatalogueName(i % kCatalogueNames); }),
      MeasureSpriteMemory("one name of 18 bytes",
                          [](int) { return std::string(kMakeBenchMapName); }),
  };
  double worst = 0;
  std::printf("\nresident memory of 1,000,000 loaded sprites:\n");
  for (const SpriteMemory& m : levels) {
    if (m.sprites == 0) {
      std::printf("  %s: not measured\n", m.level);
      return 0;
    }
    std::printf(
        "  %s: %.1f MB resident, %.1f MB in the file; %.1f against %.1f bytes per sprite, ratio "
        "%.3f\n",
        m.level, m.residentBytes / 1e6, m.fileBytes / 1e6, double(m.residentBytes) / m.sprites,
        double(m.fileBytes) / m.sprites, m.ratio);
    worst = std::max(worst, m.ratio);
  }
  std::printf("result sprite_memory %.4f\n", worst);
  return worst;
}

// Keeps each run's time per iteration for the closing table.
struct Times {
  double real = 0, cpu = 0;  // seconds per iteration
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, Times> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      times[run.run_name.function_name] = {run.GetAdjustedRealTime() / unit,
                                           run.GetAdjustedCPUTime() / unit};
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintTable(const std::map<std::string, Times>& t, const ToolMemory& memory) {
  struct Row {
    const char* figure;
    const char* over;
    const char* under;
    double goal;  // 0: shown for information
  };
  const Row rows[] = {
      {"File > Load / read into fresh memory", "LoadMap", "PlainRead", 1.0},
      {"LoadMap / read in 128 KiB blocks", "LoadMap", "PlainReadBlocks", 0},
      {"LoadMap / read into huge pages", "LoadMap", "PlainReadHuge", 0},
      {"tarvelon-map check / cat map", "ToolCheck", "CatMap", 3.0},
      {"tarvelon-map dump / cat JSON", "ToolDump", "CatJson", 10.0},
      {"tarvelon-map pack / cat JSON", "ToolPack", "CatJson", 15.0},
      {"SaveMap / plain write+fsync", "SaveMap", "PlainWriteFsync", 3.0},
      {"SaveMap / plain write, no fsync", "SaveMap", "PlainWrite", 0},
      {"visit 1,000,000 / visit 1,000", "VisitRows/1000000", "VisitRows/1000", 1.2},
  };
  // Wall time is the figure; CPU time shows what other load on the machine hides.
  std::printf("\n%-34s %8s %8s %6s %6s\n", "figure", "value", "cpu", "goal", "holds");
  for (const Row& r : rows) {
    const auto over = t.find(r.over), under = t.find(r.under);
    if (over == t.end() || under == t.end()) continue;
    const double value = over->second.real / under->second.real;
    const double cpu = over->second.cpu / under->second.cpu;
    if (r.goal > 0) {
      std::printf("%-34s %8.2f %8.2f %6.1f %6s\n", r.figure, value, cpu, r.goal,
                  value <= r.goal ? "yes" : "no");
    } else {
      std::printf("%-34s %8.2f %8.2f %6s %6s\n", r.figure, value, cpu, "-", "-");
    }
  }
  // One line per goal for bench/run_all.sh: "result NAME VALUE".
  const struct {
    const char* name;
    const char* over;
    const char* under;
  } results[] = {{"map_load", "LoadMap", "PlainRead"},
                 {"map_check", "ToolCheck", "CatMap"},
                 {"map_dump", "ToolDump", "CatJson"},
                 {"map_pack", "ToolPack", "CatJson"},
                 {"map_save", "SaveMap", "PlainWriteFsync"},
                 {"row_visit", "VisitRows/1000000", "VisitRows/1000"}};
  std::printf("\n");
  for (const auto& r : results) {
    const auto over = t.find(r.over), under = t.find(r.under);
    if (over == t.end() || under == t.end()) continue;
    std::printf("result %s %.4f\n", r.name, over->second.real / under->second.real);
  }
  std::printf("result map_dump_memory %.4f\nresult map_pack_memory %.4f\n", memory.dump,
              memory.pack);
  std::printf(
      "\npeak memory: dump %.1f MB, pack %.1f MB, the tool on an empty level %.1f MB; "
      "map %.1f MB, JSON %.1f MB\n",
      memory.dumpKiB / 1024.0, memory.packKiB / 1024.0, memory.baseKiB / 1024.0,
      Shared().bytes.size() / 1048576.0, std::filesystem::file_size(Shared().jsonPath) / 1048576.0);
  const auto ms = [&](const char* name) { return t.count(name) ? t.at(name).real * 1e3 : 0.0; };
  std::printf(
      "\nfile %.1f MB; LoadMap %.1f ms, plain read %.1f ms (huge pages %.1f ms); SaveMap %.1f ms, "
      "plain write %.1f ms (+fsync %.1f ms)\n",
      Shared().bytes.size() / 1e6, ms("LoadMap"), ms("PlainRead"), ms("PlainReadHuge"),
      ms("SaveMap"), ms("PlainWrite"), ms("PlainWriteFsync"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kSpriteMemoryFlag) == 0) {
    return PrintLoadedResidentBytes(argv[2]);
  }
  if (argc == 2 && std::strcmp(argv[1], kSpriteMemoryOnlyFlag) == 0) {
    MakeFolder();
    const bool measured = PrintSpriteMemory() > 0;
    TearDown();
    return measured ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  SetUp();
  // File work: several iterations each, so one slow first touch does not decide.
  const auto file = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(kFileMinSeconds);
  };
  file(benchmark::RegisterBenchmark("PlainReadBlocks", PlainReadBlocks));
  file(benchmark::RegisterBenchmark("PlainRead", PlainRead, false));
  file(benchmark::RegisterBenchmark("PlainReadHuge", PlainRead, true));
  file(benchmark::RegisterBenchmark("LoadMap", Load));
  file(benchmark::RegisterBenchmark("PlainWrite", PlainWrite, false));
  file(benchmark::RegisterBenchmark("PlainWriteFsync", PlainWrite, true));
  file(benchmark::RegisterBenchmark("SaveMap", Save));
  // Whole programs: a few runs each, the JSON ones take seconds.
  const Fixture& f = Shared();
  const struct {
    const char* name;
    std::vector<std::string> command;
    int runs;
  } programs[] = {
      {"CatMap", {"/bin/cat", f.mapPath}, 20},
      {"ToolCheck", {ToolPath(), "check", f.mapPath}, 20},
      {"CatJson", {"/bin/cat", f.jsonPath}, 5},
      {"ToolDump", {ToolPath(), "dump", f.mapPath}, 3},
      {"ToolPack", {ToolPath(), "pack", f.jsonPath, f.folder + "/packed.map"}, 3},
  };
  for (const auto& p : programs) {
    benchmark::RegisterBenchmark(p.name, Child, p.name, p.command, "/dev/null")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(p.runs);
  }
  benchmark::RegisterBenchmark("VisitRows/1000", Visit, false);
  benchmark::RegisterBenchmark("VisitRows/1000000", Visit, true);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The programs' own CPU time, not this process's.
  for (const auto& [name, cpu] : ChildCpu()) {
    for (auto& [run, times] : reporter.times) {
      if (name.rfind(run, 0) == 0) times.cpu = cpu;
    }
  }
  PrintTable(reporter.times, MeasureToolMemory());
  PrintSpriteMemory();
  TearDown();
  benchmark::Shutdown();
  return 0;
}
