#include "soak.h"

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/command_line.h"
#include "app/editor_app.h"
#include "app/frame_loop.h"
#include "app/scripted_run.h"
#include "app/startup.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "support/form_controls.h"
#include "support/temp_folder.h"

void ScriptedPrompts::ShowError(const std::string& text) {
  ++errors;
  std::fprintf(stderr, "soak: error box: %s\n", text.c_str());
}

namespace {

struct LevelSize {
  int32_t sprites, generators, guns;
  bool operator==(const LevelSize&) const = default;
};

LevelSize SizeOf(const Level& level) {
  return {level.SpriteSystem.Count, level.GeneratorSystem.Count, level.GunSystem.Count};
}

// The designer's state between acts.
struct Designer {
  EditorApp& editor;
  TForm1& form;
  ScriptedPrompts& prompts;
  int round = 0;
  int act = 0;
  int picksFromView = 0;  // pick-ups of the object the pick pass found under the cursor
  int picksByNumber = 0;  // pick-ups of an object chosen by number (none under the cursor)
};

// Leaves PickedNumber naming a live object of the system: the one under the
// cursor when the last frame's pick pass found one, else one chosen by the round.
template <class System>
void AimAtLiveObject(Designer& d, const System& system) {
  int32_t& picked = d.form.Session().Cursor.picked;
  if (NamesObject(system, picked)) {
    ++d.picksFromView;
    return;
  }
  picked = system.Count == 0 ? 0 : 1 + d.round % system.Count;
  ++d.picksByNumber;
}

void MoveCursor(const Designer& d) {
  // A walk over a 7 x 5 grid of the view, a different point for every act.
  const int step = d.round * SoakActsPerRound() + d.act;
  AppState& app = d.editor.state;
  const int w = app.ViewWidth > 0 ? app.ViewWidth : 1;
  const int h = app.ViewHeight > 0 ? app.ViewHeight : 1;
  app.MouseX = w * (1 + step % 7) / 8;
  app.MouseY = h * (1 + (step / 7) % 5) / 6;
}

void ChooseSprite(Designer& d) {
  QListWidget* list = Controls(d.form).ListBox1;
  if (list->count() == 0) return;
  list->setCurrentRow(d.round % list->count());
  d.form.ListBox1Click();
}

void Wait(Designer&) {}

struct Act {
  const char* name;
  void (*run)(Designer&);
};

// One round. Every object it adds it also removes, so the level has the same
// number of objects after each round; forward is held for half as long as back,
// and going back stops at the level's start, so the camera ends each round there.
const Act kRound[] = {
    {"hold forward", [](Designer& d) { d.form.XiButton1MouseDown(); }},
    {"scrolling forward", Wait},
    {"scrolling forward", Wait},
    {"scrolling forward", Wait},
    {"release forward", [](Designer& d) { d.form.XiButton1MouseUp(); }},
    // Sprites: choose, place, pick the new one up, carry, drop, delete it.
    {"choose a sprite", ChooseSprite},
    {"place the sprite", [](Designer& d) { d.form.Panel3Click(); }},
    {"sprite selection mode", [](Designer& d) { d.form.XiButton2Click(); }},
    {"pick up a sprite",
     [](Designer& d) {
       AimAtLiveObject(d, d.form.Document().SpriteSystem);
       d.form.Panel3Click();
     }},
    {"carry the sprite", Wait},
    {"drop the sprite", [](Designer& d) { d.form.Panel3Click(); }},
    {"delete the dropped sprite", [](Designer& d) { d.form.XiButton19Click(); }},
    // A carry ended by choosing another sprite puts the carried one back.
    {"sprite selection mode", [](Designer& d) { d.form.XiButton2Click(); }},
    {"pick up a sprite",
     [](Designer& d) {
       AimAtLiveObject(d, d.form.Document().SpriteSystem);
       d.form.Panel3Click();
     }},
    {"choose a sprite while carrying", ChooseSprite},
    // Generators.
    {"generator placing mode", [](Designer& d) { d.form.XiButton9Click(); }},
    {"place a generator", [](Designer& d) { d.form.Panel3Click(); }},
    {"generator selection mode", [](Designer& d) { d.form.XiButton7Click(); }},
    {"pick up a generator",
     [](Designer& d) {
       AimAtLiveObject(d, d.form.Document().GeneratorSystem);
       d.form.Panel3Click();
     }},
    {"carry the generator", Wait},
    {"drop the generator", [](Designer& d) { d.form.Panel3Click(); }},
    {"delete the dropped generator", [](Designer& d) { d.form.XiButton8Click(); }},
    // Guns.
    {"gun placing mode", [](Designer& d) { d.form.XiButton13Click(); }},
    {"place a gun", [](Designer& d) { d.form.Panel3Click(); }},
    {"gun selection mode", [](Designer& d) { d.form.XiButton14Click(); }},
    {"pick up a gun",
     [](Designer& d) {
       AimAtLiveObject(d, d.form.Document().GunSystem);
       d.form.Panel3Click();
     }},
    {"carry the gun", Wait},
    {"drop the gun", [](Designer& d) { d.form.Panel3Click(); }},
    {"delete the dropped gun", [](Designer& d) { d.form.XiButton15Click(); }},
    // Stepping through the selections, and a delete with nothing selected (a message).
    {"step sprites",
     [](Designer& d) {
       d.form.XiButton16Click();
       d.form.XiButton17Click();
     }},
    {"step generators",
     [](Designer& d) {
       d.form.XiButton4Click();
       d.form.XiButton5Click();
     }},
    {"step guns",
     [](Designer& d) {
       d.form.XiButton11Click();
       d.form.XiButton10Click();
     }},
    {"delete a gun that is not there",
     [](Designer& d) {
       int32_t& selected = d.form.Selection().Current(ObjectKind::Gun);
       const int32_t kept = selected;
       selected = 0;
       d.form.XiButton15Click();
       selected = kept;
     }},
    {"hold back", [](Designer& d) { d.form.XiButton3MouseDown(); }},
    {"scrolling back", Wait},
    {"scrolling back", Wait},
    {"scrolling back", Wait},
    {"scrolling back", Wait},
    {"scrolling back", Wait},
    {"scrolling back", Wait},
    {"scrolling back", Wait},
    {"release back", [](Designer& d) { d.form.XiButton3MouseUp(); }},
    // The level goes to a file and comes back from it.
    {"save the level as", [](Designer& d) { d.form.SaveAs1Click(); }},
    {"load the level", [](Designer& d) { d.form.Load1Click(); }},
};

struct RoundSample {
  int frame;
  MemorySample memory;
};

// A window of round-end samples: the resident size at its last round, the lowest
// and the highest heap reading.
struct WindowSummary {
  int firstFrame = 0, lastFrame = 0, rounds = 0;
  long rssKb = 0;
  size_t heapLow = 0, heapHigh = 0;
};

template <class InWindow>
WindowSummary Summarise(const std::vector<RoundSample>& samples, InWindow inWindow) {
  WindowSummary w;
  for (const RoundSample& s : samples) {
    if (!inWindow(s.frame)) continue;
    if (w.rounds == 0) {
      w.firstFrame = s.frame;
      w.heapLow = w.heapHigh = s.memory.heapInUse;
    }
    ++w.rounds;
    w.lastFrame = s.frame;
    w.rssKb = s.memory.rssKb;
    w.heapLow = std::min(w.heapLow, s.memory.heapInUse);
    w.heapHigh = std::max(w.heapHigh, s.memory.heapInUse);
  }
  return w;
}

void PrintWindow(const char* name, const WindowSummary& w) {
  std::printf("%s (frames %d-%d, %d rounds): rss kb: %ld\n", name, w.firstFrame, w.lastFrame,
              w.rounds, w.rssKb);
  std::printf("%s (frames %d-%d, %d rounds): live allocations: %zu bytes (highest %zu)\n", name,
              w.firstFrame, w.lastFrame, w.rounds, w.heapLow, w.heapHigh);
  std::fflush(stdout);
}

double Percent(double part, double whole) { return whole > 0 ? part / whole * 100.0 : 0.0; }

}  // namespace

int SoakActsPerRound() { return int(sizeof kRound / sizeof kRound[0]); }

std::optional<SoakOptions> ParseSoakOptions(int argc, char** argv) {
  const char* frames = OptionValue(argc, argv, "--soak");
  if (!frames) return std::nullopt;
  SoakOptions options;
  options.frames = std::atoi(frames);
  if (const char* map = OptionValue(argc, argv, "--map")) options.mapFile = map;
  if (const char* at = OptionValue(argc, argv, "--soak-report-at"))
    options.reportAt = std::atoi(at);
  if (const char* scratch = OptionValue(argc, argv, "--soak-scratch")) options.scratchMap = scratch;
  return options;
}

MemorySample SampleMemory() {
  MemorySample sample;
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  if (statm >> pages >> resident) sample.rssKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
  const struct mallinfo2 info = mallinfo2();
  sample.heapInUse = info.uordblks + info.hblkhd;
  sample.heapChunksMapped = info.hblkhd;
  return sample;
}

int RunSoak(QApplication& app, EditorApp& editor, ScriptedPrompts& prompts,
            const SoakOptions& options) {
  if (!StartScriptedRun(app, editor, options.mapFile, "soak")) return 1;
  TForm1& form = editor.form;
  // Without a scratch map named, one in a folder of this run's own, gone at the end.
  const TempFolder scratchFolder;
  const std::string scratch =
      options.scratchMap.empty() ? scratchFolder / "soak.map" : options.scratchMap;
  prompts.scratchMap = scratch;

  const LevelSize start = SizeOf(form.Document());
  std::printf("soak: %d frames, %d acts a round, one act every %d frames\n", options.frames,
              SoakActsPerRound(), kSoakFramesPerAct);
  std::printf("level: %d sprites, %d generators, %d guns\n", start.sprites, start.generators,
              start.guns);
  std::fflush(stdout);

  Designer designer{editor, form, prompts};
  int roundsChanged = 0;  // rounds after which the level size differed from the start
  float farthestCamera = 0;
  // Memory is sampled at the end of each round, where the level, the modes and the
  // camera are as at the end of every other round. Mesa's renderer threads hold
  // scene memory for a moment now and then, so one sample can read megabytes
  // high: each side of the comparison is the lowest heap reading of its window.
  std::vector<RoundSample> samples;
  samples.reserve(size_t(options.frames / (kSoakFramesPerAct * SoakActsPerRound()) + 1));
  int nextTrend = options.reportAt;
  const auto begin = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= options.frames; ++frame) {
    RunFrame(form, editor.state);
    app.processEvents();
    farthestCamera = std::max(farthestCamera, editor.state.Camera.CameraY);
    if (frame % kSoakFramesPerAct != 0) continue;
    MoveCursor(designer);
    kRound[designer.act].run(designer);
    if (++designer.act < SoakActsPerRound()) continue;
    designer.act = 0;
    ++designer.round;
    const LevelSize now = SizeOf(form.Document());
    if (!(now == start)) {
      ++roundsChanged;
      std::fprintf(stderr, "soak: after round %d the level has %d/%d/%d objects\n", designer.round,
                   now.sprites, now.generators, now.guns);
    }
    if (frame < options.reportAt) continue;
    samples.push_back({frame, SampleMemory()});
    if (frame >= nextTrend) {
      // The trend between the two windows: growth that levels off is a cache filling.
      std::printf("frame %d: rss kb %ld, live allocations %zu bytes\n", frame,
                  samples.back().memory.rssKb, samples.back().memory.heapInUse);
      std::fflush(stdout);
      while (nextTrend <= frame) nextTrend += std::max(options.reportAt, 1);
    }
  }
  const double elapsed = MillisecondsSince(begin);
  const int window = std::max(options.reportAt, 1);
  std::optional<WindowSummary> first, last;
  if (!samples.empty()) {
    const int firstEnd = samples.front().frame + window;
    const int lastBegin = samples.back().frame - window;
    first = Summarise(samples, [&](int f) { return f < firstEnd; });
    last = Summarise(samples, [&](int f) { return f > lastBegin; });
    PrintWindow("first", *first);
    PrintWindow("end", *last);
  }
  std::printf("mean frame ms: %.2f\n", options.frames > 0 ? elapsed / options.frames : 0.0);
  std::printf("rounds: %d, pick-ups of the object under the cursor: %d, by number: %d\n",
              designer.round, designer.picksFromView, designer.picksByNumber);
  std::printf("farthest camera: %.2f, messages shown: %d, error boxes: %d\n", farthestCamera,
              prompts.messages, prompts.errors);
  if (first && last && last->lastFrame > first->lastFrame) {
    const long rssGrowth = last->rssKb - first->rssKb;
    const long heapGrowth = long(last->heapLow) - long(first->heapLow);
    std::printf("rss growth kb: %ld (%+.2f %%)\n", rssGrowth,
                Percent(double(rssGrowth), double(first->rssKb)));
    std::printf("live allocation growth bytes: %ld (%+.2f %%)\n", heapGrowth,
                Percent(double(heapGrowth), double(first->heapLow)));
  }
  std::fflush(stdout);
  std::remove(scratch.c_str());
  FormDestroy(editor.state);
  return roundsChanged == 0 && prompts.errors == 0 ? 0 : 1;
}
