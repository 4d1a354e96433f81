// Copy and paste of 10,000 selected sprites through the window's own Edit > Copy
// and Edit > Paste (the system clipboard, the JSON text, one command), against
// placing the same number of sprites one command each. Prints
// "result clipboard_copy_paste RATIO" for bench/run_all.sh.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "seconds_reporter.h"

namespace {

constexpr int32_t kSprites = 10'000;

// Sprites spread over the first hundred rows, named as a level's are.
TXObject SpriteNumber(int32_t i) {
  TXObject sprite;
  sprite.FileName = "asteroid_large_03.png";
  sprite.Width = sprite.Height = sprite.Aspect = 0.2f;
  sprite.X = float(i % 7) * 0.1f;
  sprite.Y = float(i) * (100.0f / kSprites);
  return sprite;
}

TForm1& Window() {
  static TForm1* form = [] {
    static QtUserPrompts dialogs;  // none is shown: the copies ask nothing
    auto* f = new TForm1(dialogs);
    f->Document().AllocateRows();
    for (int32_t i = 0; i < kSprites; ++i) AddSprite(f->Document().SpriteSystem, SpriteNumber(i));
    return f;
  }();
  return *form;
}

// Copy and paste as the menu does them; the paste's undo is not timed.
void CopyPaste(benchmark::State& state) {
  TForm1& form = Window();
  form.XiButton2Click();  // sprite selection
  std::vector<int32_t> all(kSprites);
  std::iota(all.begin(), all.end(), 1);
  for (auto _ : state) {
    state.PauseTiming();
    form.Selection().Choose(ObjectKind::Sprite, all);
    state.ResumeTiming();
    form.Copy1Click();
    form.Paste1Click();
    state.PauseTiming();
    form.Undo1Click();
    state.ResumeTiming();
  }
}

// The same number of sprites placed one command each; their undos are not timed.
void SinglePlacements(benchmark::State& state) {
  LevelDocument& document = Window().LevelDoc();
  for (auto _ : state) {
    for (int32_t i = 0; i < kSprites; ++i) document.Place(SpriteNumber(i));
    state.PauseTiming();
    for (int32_t i = 0; i < kSprites; ++i) document.Undo();
    document.History().clear();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(CopyPaste)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(SinglePlacements)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The window's settings and recovery files go to a folder of the run's own.
  QTemporaryDir home;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  benchmark::Initialize(&argc, argv);
  Window();
  SecondsReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.seconds;
  if (t.count("CopyPaste") && t.count("SinglePlacements")) {
    const double ratio = t.at("CopyPaste") / t.at("SinglePlacements");
    std::printf("\ncopy + paste of %d sprites / as many single placements: %.2f (goal <= 1)\n",
                kSprites, ratio);
    std::printf("result clipboard_copy_paste %.4f\n", ratio);
  }
  benchmark::Shutdown();
  return 0;
}
