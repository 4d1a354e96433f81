// A fresh window over fresh editing state for every test, with a designer
// stand-in that answers the dialogs and records what the editor showed.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "level/sky_follow.h"
#include "support/form_controls.h"
#include "support/temp_folder.h"

class RecordingPrompts : public UserPrompts {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  UnsavedChoice AskUnsavedChanges() override;
  std::optional<std::string> ChooseMapToOpen() override;
  std::optional<std::string> ChooseMapToSave() override;
  std::optional<std::string> AskText(const std::string& question) override;
  bool AskReplaceExistingFile(const std::string& path) override;
  bool AskOpenLevelOpenElsewhere(const std::string& path, int64_t pid) override;

  std::vector<std::string> messages;
  std::vector<std::string> errors;
  int questionsAsked = 0;
  int openDialogs = 0;
  int saveDialogs = 0;
  // Scripted answers, used front first; an empty queue answers Cancel / nullopt.
  std::deque<UnsavedChoice> answers;
  std::deque<std::optional<std::string>> openChoices;
  std::deque<std::optional<std::string>> saveChoices;
  std::deque<std::optional<std::string>> typedTexts;
  std::vector<std::string> textQuestions;
  // Save As onto an existing file: the paths asked about, and the answers
  // (an empty queue answers no).
  std::vector<std::string> replaceQuestions;
  std::deque<bool> replaceAnswers;
  // A level open in another editor: the process ids asked about, and the
  // answers (an empty queue answers no).
  std::vector<int64_t> openElsewhereQuestions;
  std::deque<bool> openElsewhereAnswers;
  // Runs while the question is open (the event loop goes on behind it).
  std::function<void()> whileAsking;
};

class EditorTest : public ::testing::Test {
 public:
  // Types text into a number field and commits it, as Return or leaving it does.
  static void Commit(QLineEdit* field, const QString& text);

 protected:
  void SetUp() override;
  void TearDown() override;

  // The window's document and editing session.
  Level& level() { return form->Document(); }
  const Level& level() const { return form->Document(); }
  EditSession& session() { return form->Session(); }
  ObjectSelection& selection() { return form->Selection(); }
  const SelectTool& selecting() const { return form->Selecting(); }
  // A fresh level (rows allocated, as start-up leaves it) and a fresh session in
  // the same window; the widgets keep what they show.
  void FreshLevelAndSession();

  // Adds a catalogue entry and its list line, as start-up does.
  void AddCatalogueImage(const std::string& name, float pixelWidth, float pixelHeight);
  // Fills the generator combo boxes, as start-up does.
  void FillGeneratorLists();
  // One frame with the cursor at (x, y) over object `picked`: the template of a
  // placement mode or of a carry follows the cursor, and the pick pass finds
  // objects only in a selection mode while nothing is carried.
  void FrameAt(float x, float y, int32_t picked = 0);
  // A frame, then a click on the view.
  void ClickViewAt(float x, float y, int32_t picked = 0);
  // Chooses catalogue entry `row` as the designer does.
  void ChooseSprite(int row);

  // The recent-levels list lives here, not in the user's settings.
  TempFolder settingsFolder;
  // The user's data folder (recovery files) for this test alone.
  TempFolder dataFolder;
  std::unique_ptr<TForm1> form;
  RecordingPrompts prompts;
  // What the window asked of the application: the camera a focus button moved and
  // the scroll button held.
  TCamera camera;
  int32_t scrollDirection = kScrollNone;
};
