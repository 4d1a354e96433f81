// The sprites of the benchmark levels: one image and one size, spread evenly
// over a run of rows, the same sprites every run. make_bench_map writes them to
// a file; programs that need a level of two densities build it from two calls.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "level/row_index.h"
#include "mapfile/map_file.h"

struct BenchSprites {
  long count = 0;
  std::string image;
  int32_t firstRow = 0;
  int32_t rows = kRowCount;
  float size = 0.12f;      // the sample level's largest asteroid
  float halfWidth = 0.9f;  // inside the view at the camera height
};

inline void AddBenchSprites(MapContents& level, const BenchSprites& sprites) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> across(-sprites.halfWidth, sprites.halfWidth);
  std::uniform_real_distribution<float> within(0.0f, 1.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  level.sprites.reserve(level.sprites.size() + static_cast<size_t>(sprites.count));
  for (long i = 0; i < sprites.count; ++i) {
    TXObject sprite;
    sprite.X = sprite.TargetX = across(random);
    // Round robin over the rows: every row gets count / rows sprites.
    sprite.Y = sprite.TargetY =
        static_cast<float>(sprites.firstRow + i % sprites.rows) + within(random);
    sprite.Angle = angle(random);
    sprite.Spin = 10.0f;
    sprite.Aspect = 1.0f;
    sprite.Width = sprite.Height = sprites.size;
    sprite.FileName = sprites.image;
    level.sprites.push_back(sprite);
  }
}
