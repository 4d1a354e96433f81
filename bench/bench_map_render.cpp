// tarvelon-map render: the cost of a picture must follow its area, not the level.
// Times the same 20-unit range drawn from a level of 1,000,000 sprites (100 a row,
// all 10,000 rows) and from a level of only the sprites filed under the rows that
// picture draws; prints the median ratio over interleaved rounds. The figure is
// CPU time (the command's own and its renderer threads'), as a shared machine's
// wall time mostly measures the other guests; wall ratios are printed beside it.
//   bench_map_render TARVELON_MAP MAKE_BENCH_MAP DATA_DIR [ROUNDS]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level/row_index.h"
#include "mapfile/map_file.h"

extern char** environ;

namespace {
constexpr long kBigLevelSprites = 1000000;
constexpr char kImage[] = "asteroid_large.png";
constexpr int kFromY = 5000;
constexpr int kToY = 5020;
constexpr int kRoundsDefault = 5;

struct Spent {
  double wall = -1;  // seconds; negative when the command failed
  double cpu = 0;    // user + system seconds of the command and all its threads
};

Spent RunCommand(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const char* shellArgs[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(shellArgs), environ) !=
      0)
    return {};
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return {};
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {wall.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: bench_map_render TARVELON_MAP MAKE_BENCH_MAP DATA_DIR [ROUNDS]\n");
    return 2;
  }
  const std::string tool = argv[1], makeMap = argv[2], data = argv[3];
  const int rounds = argc == 5 ? std::max(1, std::atoi(argv[4])) : kRoundsDefault;
  char pattern[] = "/tmp/bench-render-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const std::string folder = pattern;
  const std::string big = folder + "/big.map", range = folder + "/range.map";

  if (RunCommand(makeMap + " " + big + " " + std::to_string(kBigLevelSprites) + " " + kImage +
                 " >/dev/null")
          .wall < 0)
    return 1;
  // The rows the picture draws: those of the range and one more either side.
  MapContents level;
  if (!ReadMapFile(big, level).ok()) return 1;
  std::erase_if(level.sprites, [](const TXObject& s) {
    const int32_t row = RowOfY(s.Y);
    return row < kFromY - 1 || row > kToY + 1;
  });
  const size_t kept = level.sprites.size();
  if (!WriteFileAtomically(range, EncodeMap(level)).ok()) return 1;
  level = MapContents{};

  const std::string options = " " + folder + "/out.png --from " + std::to_string(kFromY) +
                              " --to " + std::to_string(kToY) + " --data " + data;
  std::vector<double> cpuRatios, wallRatios;
  for (int round = 0; round < rounds; ++round) {
    const Spent bigLevel = RunCommand(tool + " render " + big + options);
    const Spent rangeOnly = RunCommand(tool + " render " + range + options);
    if (bigLevel.wall < 0 || rangeOnly.wall < 0) return 1;
    cpuRatios.push_back(bigLevel.cpu / rangeOnly.cpu);
    wallRatios.push_back(bigLevel.wall / rangeOnly.wall);
    std::printf(
        "round %d: 1M level %.3f s CPU (%.3f s wall), range only (%zu sprites) %.3f s CPU "
        "(%.3f s wall), ratio %.3f CPU, %.3f wall\n",
        round + 1, bigLevel.cpu, bigLevel.wall, kept, rangeOnly.cpu, rangeOnly.wall,
        cpuRatios.back(), wallRatios.back());
  }
  std::filesystem::remove_all(folder);
  std::printf("median ratio: %.3f CPU, %.3f wall\n", Median(cpuRatios), Median(wallRatios));
  std::printf("result render_range %.4f\n", Median(cpuRatios));
  return 0;
}
