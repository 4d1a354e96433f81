// What keeps the designer's work: autosave to a recovery entry and the offer to
// restore one at start, the backup a save keeps, and the watch on the level's
// file for changes made by other programs.
#include <QTimer>

#include "editor/autosave.h"
#include "editor/error_report.h"
#include "editor/level_file_watch.h"
#include "editor/main_window.h"
#include "editor/overview_strip.h"
#include "editor/recovery_store.h"
#include "editor/user_prompts.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"

void TForm1::StartLevelSafety() {
  recovery_ = std::make_unique<RecoveryStore>(RecoveryStore::DefaultFolder());
  autosave_ = std::make_unique<Autosave>(
      *recovery_,
      [this] { return LiveRecords(level_.SpriteSystem, level_.GeneratorSystem, level_.GunSystem); },
      [this] { return levelPath_; });
  connect(autosave_.get(), &Autosave::failed, this, [](const QString& message) {
    Guarded([&] { Prompts().ShowError(message.toStdString()); });
  });
  fileWatch_ = std::make_unique<LevelFileWatch>();
  connect(fileWatch_.get(), &LevelFileWatch::changedOutside, this, &TForm1::LevelFileChanged);
}

void TForm1::MarkChanged() {
  unsavedChanges_ = true;
  autosave_->LevelEdited();
  Overview->LevelChanged();
}

void TForm1::LevelMatchesFile(const std::string& path) {
  unsavedChanges_ = false;
  levelPath_ = path;
  fileWatch_->Watch(path);
  autosave_->LevelClean();
  Overview->LevelChanged();
}

void TForm1::ReplaceLevel(const MapContents& contents) {
  level_.Clear();
  AddMapContents(contents, level_.SpriteSystem, level_.GeneratorSystem, level_.GunSystem);
  SelectNewest();
}

void TForm1::SelectNewest() {
  session_.SelectedSprite = level_.SpriteSystem.Count;
  session_.SelectedGenerator = level_.GeneratorSystem.Count;
  session_.SelectedGun = level_.GunSystem.Count;
  ShowSelection();
}

void TForm1::OfferRecovery() {
  Guarded([this] {
    const std::vector<RecoveryEntry> entries = recovery_->Orphans();
    if (entries.empty()) return;
    const RecoveryAnswer answer = Prompts().AskRestore(entries);
    if (answer.choice == RecoveryChoice::Discard) {
      for (const RecoveryEntry& entry : entries) recovery_->Discard(entry);
      return;
    }
    if (answer.choice != RecoveryChoice::Restore || answer.entry >= entries.size()) return;
    const RecoveryEntry& entry = entries[answer.entry];
    MapContents contents;
    const MapReport report = recovery_->Load(entry, contents);
    if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
      Prompts().ShowError(report.message);
      return;
    }
    PutBackCarried();
    ReplaceLevel(contents);
    // Changed, under its own name: a save puts it where it belongs. The entry
    // stays this editor's until then, so a second crash loses nothing either.
    LevelMatchesFile(entry.info.levelPath);
    recovery_->Adopt(entry);
    unsavedChanges_ = true;
    if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
  });
}

// Reloads without asking when nothing would be lost; the camera stays where it is.
void TForm1::LevelFileChanged() {
  Guarded([this] {
    if (askingAboutFile_) return;  // the question open now covers this version too
    if (unsavedChanges_) {
      askingAboutFile_ = true;
      const ChangedFileChoice choice = Prompts().AskReloadChangedFile(levelPath_);
      askingAboutFile_ = false;
      // Kept: the watch still knows the older version, so the next save asks.
      if (choice == ChangedFileChoice::Keep) return;
    }
    ReloadLevel();
  });
}

void TForm1::ReloadLevel() {
  PutBackCarried();
  const MapReport report =
      LoadMap(levelPath_, level_.SpriteSystem, level_.GeneratorSystem, level_.GunSystem);
  if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
    Prompts().ShowError(report.message);
    return;
  }
  SelectNewest();
  LevelMatchesFile(levelPath_);
  if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
}

bool TForm1::MayWriteOver(const std::string& path) {
  if (path != levelPath_ || !fileWatch_->ChangedOnDisk()) return true;
  return Prompts().AskOverwriteChangedFile(path);
}

void TForm1::EndLevelSafety() {
  fileWatch_->Stop();
  autosave_->Finish();
}
