// Writes a benchmark level: COUNT decor sprites spread evenly over the first
// ROWS rows of the strip (all 10000 by default), all showing one catalogue image
// SIZE world units wide and high (0.12 by default).
//   make_bench_map FILE COUNT IMAGE_NAME [ROWS [SIZE]]
#include <cstdio>
#include <cstdlib>

#include "bench_level.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: make_bench_map FILE COUNT IMAGE_NAME [ROWS [SIZE]]\n");
    return 2;
  }
  BenchSprites sprites;
  sprites.count = std::atol(argv[2]);
  sprites.image = argv[3];
  if (argc >= 5) sprites.rows = std::atoi(argv[4]);
  if (argc >= 6) sprites.size = std::strtof(argv[5], nullptr);
  if (sprites.count < 0 || sprites.rows < 1 || sprites.rows > kRowCount || !(sprites.size > 0)) {
    std::fprintf(stderr, "COUNT must be >= 0, ROWS in 1..%d and SIZE > 0\n", kRowCount);
    return 2;
  }
  MapContents level;
  AddBenchSprites(level, sprites);
  const MapReport report = WriteFileAtomically(argv[1], EncodeMap(level));
  if (!report.ok()) {
    std::fprintf(stderr, "%s\n", report.message.c_str());
    return 1;
  }
  std::printf("%ld sprites written to %s\n", sprites.count, argv[1]);
  return 0;
}
