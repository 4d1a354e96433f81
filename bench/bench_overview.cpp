// The overview strip against the level's size: a jump across the whole level (End,
// then Home) with the strip painted after each, on a level of 1,000,000 objects
// against one of 1,000. Prints "result overview_jump RATIO" for bench/run_all.sh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "editor/camera_moves.h"
#include "editor/overview_strip.h"
#include "level/level_extent.h"
#include "render/frame_types.h"
#include "render/view_geometry.h"

namespace {

// One fixed size for the widget and the image, so both levels paint the same number of pixels.
constexpr int kStripHeight = 593;

// Sprites, generators and guns spread evenly along the 10,000 rows.
std::unique_ptr<Level> SpreadLevel(int objects) {
  auto level = std::make_unique<Level>();
  level->AllocateRows();
  TXObject sprite;
  TGenerator generator;
  TGun gun;
  for (int i = 0; i < objects; ++i) {
    // Over 10,000 rows, 1,000 objects lie 10 rows apart and 1,000,000 lie 0.01 apart, about a
    // hundred to a row.
    const float y = float(i) * (kShortestLevelLength / float(objects));
    switch (i % 3) {
      case 0:
        sprite.Y = y;
        AddSprite(level->SpriteSystem, sprite);
        break;
      case 1:
        generator.Y = y;
        AddGenerator(level->GeneratorSystem, generator);
        break;
      default:
        gun.Y = y;
        AddGun(level->GunSystem, gun);
        break;
    }
  }
  return level;
}

// Setup stays outside the timed loop. One iteration is two jumps and two paints; it ends on Home,
// so the next End crosses the level again. The level is only borrowed and must outlive the run.
void JumpAcross(benchmark::State& state, const Level* level) {
  OverviewStrip strip(*level, nullptr);
  strip.resize(kOverviewStripWidth, kStripHeight);
  QImage image(strip.size(), QImage::Format_ARGB32);
  float camera = kCameraStartY;
  FrameView defaultView;
  defaultView.ViewHeight = kViewPanelHeight;
  const float page = float(VisibleHeight(defaultView));
  for (auto _ : state) {
    for (CameraKey key : {CameraKey::End, CameraKey::Home}) {
      camera = CameraAfterKey(key, camera, page, *level);
      strip.ShowCamera(camera, page);
      strip.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Prints as the console reporter does and keeps the times by name; a later run of the same name
// replaces the earlier one.
struct Collect : benchmark::ConsoleReporter {
  std::map<std::string, double> realTime;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) realTime[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed; the 0 keeps a value
  // already set by the caller.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const auto small = SpreadLevel(1000);
  const auto large = SpreadLevel(1000000);
  // UseRealTime adds "/real_time" to the reported name, and the lookups below depend on that
  // suffix.
  benchmark::RegisterBenchmark("OverviewJump/1000", JumpAcross, small.get())->UseRealTime();
  benchmark::RegisterBenchmark("OverviewJump/1000000", JumpAcross, large.get())->UseRealTime();
  Collect collect;
  benchmark::RunSpecifiedBenchmarks(&collect);
  const double over = collect.realTime["OverviewJump/1000000/real_time"];
  const double under = collect.realTime["OverviewJump/1000/real_time"];
  // A benchmark filtered out on the command line reads as 0 from the map, so no ratio is printed.
  if (over > 0 && under > 0) std::printf("result overview_jump %.4f\n", over / under);
  return 0;
}
