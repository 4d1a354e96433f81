// Writes a benchmark level: COUNT decor sprites spread evenly over the first
// ROWS rows of the strip (all 10000 by default), all showing one catalogue image
// SIZE world units wide and high (0.12 by default).
//   make_bench_map FILE COUNT IMAGE_NAME [ROWS [SIZE]]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "level/row_index.h"
#include "mapfile/map_file.h"

namespace {
constexpr float kStripHalfWidth = 0.9f;  // inside the view at the camera height
constexpr float kSpriteSize = 0.12f;     // default
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr, "usage: make_bench_map FILE COUNT IMAGE_NAME [ROWS [SIZE]]\n");
    return 2;
  }
  const long count = std::atol(argv[2]);
  const long rows = argc >= 5 ? std::atol(argv[4]) : kRowCount;
  const float size = argc >= 6 ? std::strtof(argv[5], nullptr) : kSpriteSize;
  if (count < 0 || rows < 1 || rows > kRowCount || !(size > 0)) {
    std::fprintf(stderr, "COUNT must be >= 0, ROWS in 1..%d and SIZE > 0\n", kRowCount);
    return 2;
  }
  std::mt19937 random(12345);  // the same level every run
  std::uniform_real_distribution<float> across(-kStripHalfWidth, kStripHalfWidth);
  std::uniform_real_distribution<float> within(0.0f, 1.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);

  MapContents level;
  level.sprites.reserve(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    TXObject sprite;
    sprite.X = sprite.TargetX = across(random);
    // Round robin over the rows: every row gets count / rows sprites.
    sprite.Y = sprite.TargetY = static_cast<float>(i % rows) + within(random);
    sprite.Angle = angle(random);
    sprite.Spin = 10.0f;
    sprite.Aspect = 1.0f;
    sprite.Width = sprite.Height = size;
    sprite.FileName = argv[3];
    level.sprites.push_back(sprite);
  }
  const MapReport report = WriteFileAtomically(argv[1], EncodeMap(level));
  if (!report.ok()) {
    std::fprintf(stderr, "%s\n", report.message.c_str());
    return 1;
  }
  std::printf("%ld sprites written to %s\n", count, argv[1]);
  return 0;
}
