// The soak run: the editor on its shown window for many frames while a scripted
// designer scrolls, places, picks up, drops and deletes objects and saves and
// reloads the level, all through the window's own handlers. It prints the
// process's resident memory and the heap bytes in use over a window of rounds
// after the first frames and over the last such window, so a leak shows as
// growth between the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/user_prompts.h"

class QApplication;
class EditorApp;

// Answers for the designer without a dialog: keeps no changes on the unsaved
// question, saves to and opens the scratch map, and counts what was shown.
class ScriptedPrompts : public UserPrompts {
 public:
  void ShowMessage(const std::string&) override { ++messages; }
  void ShowError(const std::string& text) override;
  UnsavedChoice AskUnsavedChanges() override { return UnsavedChoice::Discard; }
  std::optional<std::string> ChooseMapToOpen() override { return scratchMap; }
  std::optional<std::string> ChooseMapToSave() override { return scratchMap; }

  std::string scratchMap;  // set by the soak before the designer starts
  int messages = 0;
  int errors = 0;
};

struct SoakOptions {
  int frames = 0;
  std::string mapFile;
  int reportAt = 1000;     // frames before the first memory window, and each window's length
  std::string scratchMap;  // where the designer saves; empty: a file in the temp folder
};

// Reads --soak N, --map FILE, --soak-report-at N and --soak-scratch FILE; nullopt
// without --soak. Other arguments are left to Qt.
std::optional<SoakOptions> ParseSoakOptions(int argc, char** argv);

struct MemorySample {
  long rssKb = 0;               // resident set size of the process
  size_t heapInUse = 0;         // bytes malloc has handed out and not had back
  size_t heapChunksMapped = 0;  // of those, bytes in chunks of their own (mmap)
};
MemorySample SampleMemory();

// How many frames pass between two acts of the designer, and how many acts make
// one round (after which the level holds as many objects as before it).
constexpr int kSoakFramesPerAct = 5;
int SoakActsPerRound();

// Runs the soak on the shown window, whose editor asks prompts; the exit code: 0
// when every round ended with the level as large as it began and no error box was shown.
int RunSoak(QApplication& app, EditorApp& editor, ScriptedPrompts& prompts,
            const SoakOptions& options);
