#include "app/soak.h"

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/frame_loop.h"
#include "app/globals.h"
#include "app/startup.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "mapfile/map_file.h"

namespace {

// Answers for the designer without a dialog: keeps no changes on the unsaved
// question, saves to and opens the scratch map, and counts what was shown.
class ScriptedPrompts : public UserPrompts {
 public:
  explicit ScriptedPrompts(std::string scratchMap) : scratchMap_(std::move(scratchMap)) {}
  void ShowMessage(const std::string&) override { ++messages; }
  void ShowError(const std::string& text) override {
    ++errors;
    std::fprintf(stderr, "soak: error box: %s\n", text.c_str());
  }
  UnsavedChoice AskUnsavedChanges() override { return UnsavedChoice::Discard; }
  std::optional<std::string> ChooseMapToOpen() override { return scratchMap_; }
  std::optional<std::string> ChooseMapToSave() override { return scratchMap_; }

  int messages = 0;
  int errors = 0;

 private:
  std::string scratchMap_;
};

struct LevelSize {
  int32_t sprites, generators, guns;
  bool operator==(const LevelSize&) const = default;
};

LevelSize CurrentLevelSize() {
  return {SpriteSystem.Count, GeneratorSystem.Count, GunSystem.Count};
}

// The designer's state between acts.
struct Designer {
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
  if (NamesObject(system, PickedNumber)) {
    ++d.picksFromView;
    return;
  }
  PickedNumber = system.Count == 0 ? 0 : 1 + d.round % system.Count;
  ++d.picksByNumber;
}

void MoveCursor(const Designer& d) {
  // A walk over a 7 x 5 grid of the view, a different point for every act.
  const int step = d.round * SoakActsPerRound() + d.act;
  const int w = ViewWidth > 0 ? ViewWidth : 1;
  const int h = ViewHeight > 0 ? ViewHeight : 1;
  MouseX = w * (1 + step % 7) / 8;
  MouseY = h * (1 + (step / 7) % 5) / 6;
}

void ChooseSprite(Designer& d) {
  QListWidget* list = d.form.ListBox1;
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
       AimAtLiveObject(d, SpriteSystem);
       d.form.Panel3Click();
     }},
    {"carry the sprite", Wait},
    {"drop the sprite", [](Designer& d) { d.form.Panel3Click(); }},
    {"delete the dropped sprite", [](Designer& d) { d.form.XiButton19Click(); }},
    // A carry ended by choosing another sprite puts the carried one back.
    {"sprite selection mode", [](Designer& d) { d.form.XiButton2Click(); }},
    {"pick up a sprite",
     [](Designer& d) {
       AimAtLiveObject(d, SpriteSystem);
       d.form.Panel3Click();
     }},
    {"choose a sprite while carrying", ChooseSprite},
    // Generators.
    {"generator placing mode", [](Designer& d) { d.form.XiButton9Click(); }},
    {"place a generator", [](Designer& d) { d.form.Panel3Click(); }},
    {"generator selection mode", [](Designer& d) { d.form.XiButton7Click(); }},
    {"pick up a generator",
     [](Designer& d) {
       AimAtLiveObject(d, GeneratorSystem);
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
       AimAtLiveObject(d, GunSystem);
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
       const int32_t kept = SelectedGun;
       SelectedGun = 0;
       d.form.XiButton15Click();
       SelectedGun = kept;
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
    {"save the level", [](Designer& d) { d.form.Save1Click(); }},
    {"load the level", [](Designer& d) { d.form.Load1Click(); }},
};

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void PrintSample(const char* when, int frame, const MemorySample& sample) {
  std::printf("%s (frame %d): rss kb: %ld\n", when, frame, sample.rssKb);
  std::printf("%s (frame %d): live allocations: %zu bytes (%zu in mapped chunks)\n", when,
              frame, sample.heapInUse, sample.heapChunksMapped);
  std::fflush(stdout);
}

double Percent(double part, double whole) { return whole > 0 ? part / whole * 100.0 : 0.0; }

}  // namespace

int SoakActsPerRound() { return int(sizeof kRound / sizeof kRound[0]); }

std::optional<SoakOptions> ParseSoakOptions(int argc, char** argv) {
  SoakOptions options;
  bool soak = false;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--soak") == 0) {
      options.frames = std::atoi(argv[++i]);
      soak = true;
    } else if (std::strcmp(argv[i], "--map") == 0) {
      options.mapFile = argv[++i];
    } else if (std::strcmp(argv[i], "--soak-report-at") == 0) {
      options.reportAt = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--soak-scratch") == 0) {
      options.scratchMap = argv[++i];
    }
  }
  if (!soak) return std::nullopt;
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

int RunSoak(QApplication& app, TForm1& form, const SoakOptions& options) {
  if (!EngineReady) {
    std::fprintf(stderr, "start-up failed; nothing to soak\n");
    return 1;
  }
  if (!options.mapFile.empty()) {
    const MapReport report = LoadMap(options.mapFile, SpriteSystem, GeneratorSystem, GunSystem);
    if (!report.ok()) {
      std::fprintf(stderr, "%s\n", report.message.c_str());
      return 1;
    }
  }
  const std::string scratch =
      options.scratchMap.empty()
          ? QDir::temp().filePath(QString("tarvelon-soak-%1.map").arg(getpid())).toStdString()
          : options.scratchMap;
  ScriptedPrompts prompts(scratch);
  InstallPrompts(&prompts);

  constexpr int kExposeWaitMs = 5000;
  const auto shown = std::chrono::steady_clock::now();
  while (!form.windowHandle()->isExposed() && MillisecondsSince(shown) < kExposeWaitMs)
    app.processEvents(QEventLoop::AllEvents, 10);
  AppActive = 1;
  RunFrame(form);

  const LevelSize start = CurrentLevelSize();
  std::printf("soak: %d frames, %d acts a round, one act every %d frames\n", options.frames,
              SoakActsPerRound(), kSoakFramesPerAct);
  std::printf("level: %d sprites, %d generators, %d guns\n", start.sprites, start.generators,
              start.guns);
  std::fflush(stdout);

  Designer designer{form, prompts};
  int roundsChanged = 0;  // rounds after which the level size differed from the start
  float farthestCamera = 0;
  MemorySample first;
  bool haveFirst = false;
  const auto begin = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= options.frames; ++frame) {
    RunFrame(form);
    app.processEvents();
    if (Camera.CameraY > farthestCamera) farthestCamera = Camera.CameraY;
    if (frame % kSoakFramesPerAct == 0) {
      MoveCursor(designer);
      kRound[designer.act].run(designer);
      if (++designer.act == SoakActsPerRound()) {
        designer.act = 0;
        ++designer.round;
        if (!(CurrentLevelSize() == start)) {
          ++roundsChanged;
          const LevelSize now = CurrentLevelSize();
          std::fprintf(stderr, "soak: after round %d the level has %d/%d/%d objects\n",
                       designer.round, now.sprites, now.generators, now.guns);
        }
      }
    }
    if (frame == options.reportAt) {
      first = SampleMemory();
      haveFirst = true;
      PrintSample("first", frame, first);
    } else if (options.reportAt > 0 && frame % options.reportAt == 0 && frame < options.frames) {
      // The trend between the two samples: growth that levels off is a cache filling.
      const MemorySample now = SampleMemory();
      std::printf("frame %d: rss kb %ld, live allocations %zu bytes\n", frame, now.rssKb,
                  now.heapInUse);
      std::fflush(stdout);
    }
  }
  const double elapsed = MillisecondsSince(begin);
  // The scroll buttons are up and nothing is carried: the level is as it was.
  form.XiButton1MouseUp();
  const MemorySample last = SampleMemory();
  PrintSample("end", options.frames, last);
  std::printf("mean frame ms: %.2f\n", options.frames > 0 ? elapsed / options.frames : 0.0);
  std::printf("rounds: %d, pick-ups of the object under the cursor: %d, by number: %d\n",
              designer.round, designer.picksFromView, designer.picksByNumber);
  std::printf("farthest camera: %.2f, messages shown: %d, error boxes: %d\n", farthestCamera,
              prompts.messages, prompts.errors);
  if (haveFirst) {
    const long rssGrowth = last.rssKb - first.rssKb;
    const long heapGrowth = long(last.heapInUse) - long(first.heapInUse);
    std::printf("rss growth kb: %ld (%+.2f %%)\n", rssGrowth,
                Percent(double(rssGrowth), double(first.rssKb)));
    std::printf("live allocation growth bytes: %ld (%+.2f %%)\n", heapGrowth,
                Percent(double(heapGrowth), double(first.heapInUse)));
  }
  std::fflush(stdout);
  InstallPrompts(nullptr);
  std::remove(scratch.c_str());
  FormDestroy();
  return roundsChanged == 0 && prompts.errors == 0 ? 0 : 1;
}
