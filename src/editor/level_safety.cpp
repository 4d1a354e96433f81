// What keeps the designer's work: autosave to a recovery entry and the offer to
// restore one at start, the backup a save keeps, and the watch on the level's
// file for changes made by other programs.
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <type_traits>
#include <variant>

#include "editor/autosave.h"
#include "editor/busy_operation.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/level_file_watch.h"
#include "editor/main_window.h"
#include "editor/open_level_note.h"
#include "editor/overview_strip.h"
#include "editor/recovery_store.h"
#include "editor/user_prompts.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"

void TForm1::StartLevelSafety() {
  recovery_ = std::make_unique<RecoveryStore>(RecoveryStore::DefaultFolder());
  autosave_ = std::make_unique<Autosave>(
      *recovery_, [this] { return LiveRecords(level_); }, [this] { return document_.FileName(); });
  // Carried objects follow the cursor unrecorded until their drop: the copy has
  // them where they were picked up, as a crash mid-move must leave them.
  autosave_->SetCopyCompletion([this](MapContents& copy) {
    // So are sprites scaled or turned by a handle being dragged.
    if (const HandleDrag* drag = select_.Transform()) drag->PutBackInto(copy.sprites);
    if (!select_.Carried()) return;
    const CarriedObject& carried = *select_.Carried();
    const auto putBack = [&carried](auto& records) {
      for (const ObjectMove& move : carried.Moves) {
        if (move.number < 1 || size_t(move.number) > records.size()) continue;
        auto& record = records[move.number - 1];
        record.X = move.from.x;
        record.Y = move.from.y;
        record.Z = move.from.z;
      }
    };
    ForRecordKind(carried.Kind, [&]<class Record>(std::type_identity<Record>) {
      putBack(KindOf<Record>::Records(copy));
    });
  });
  // While the copies fail, the status bar says so for as long as it lasts; the
  // message box comes once, when they start failing.
  autosaveNote_ = new QLabel(QString::fromStdString(AutosaveFailingNote(recovery_->folder())));
  autosaveNote_->setObjectName(QStringLiteral("autosaveNote"));
  autosaveNote_->hide();
  statusBar()->addPermanentWidget(autosaveNote_);
  connect(autosave_.get(), &Autosave::failed, this, [this](const QString& message) {
    autosaveNote_->show();
    Guarded([&] { Prompts().ShowError(message.toStdString()); });
  });
  connect(autosave_.get(), &Autosave::recovered, autosaveNote_, &QLabel::hide);
  openNote_ = std::make_unique<OpenLevelNote>(recovery_->folder());
  fileWatch_ = std::make_unique<LevelFileWatch>();
  connect(fileWatch_.get(), &LevelFileWatch::changedOutside, this, &TForm1::LevelFileChanged);
  connect(&document_, &LevelDocument::contentChanged, this, &TForm1::LevelContentChanged);
  connect(&document_, &LevelDocument::stateChanged, this, &TForm1::LevelContentChanged);
}

void TForm1::FollowFile(const std::string& path) {
  // An untitled level has no file to watch.
  path.empty() ? fileWatch_->Stop() : fileWatch_->Watch(path);
  openNote_->Hold(path);
  autosave_->LevelClean();
}

// Every edit, undo and redo passes here: autosave follows whether the level
// differs from its file, so undoing back to the saved state writes nothing.
void TForm1::LevelContentChanged() {
  document_.IsModified() ? autosave_->LevelEdited() : autosave_->LevelClean();
}

void TForm1::OfferRecovery() {
  Guarded([this] {
    // Whatever the answer, the entries not adopted are free for the next start.
    const auto release = qScopeGuard([this] { recovery_->ReleaseOrphans(); });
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
    CancelAction();
    // Changed, under its own name: a save puts it where it belongs. The entry
    // stays this editor's until then, so a second crash loses nothing either.
    document_.Restore(contents, entry.info.levelPath);
    ShowSelection();
    FollowFile(entry.info.levelPath);
    recovery_->Adopt(entry);
    LevelContentChanged();  // unsaved: autosave keeps the adopted entry up to date
    if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
  });
}

// Reloads without asking when nothing would be lost; the camera stays where it is.
void TForm1::LevelFileChanged() {
  Guarded([this] {
    if (askingAboutFile_) return;  // the question open now covers this version too
    if (document_.IsModified()) {
      askingAboutFile_ = true;
      const ChangedFileChoice choice = Prompts().AskReloadChangedFile(document_.FileName());
      askingAboutFile_ = false;
      // Kept: the watch still knows the older version, so the next save asks.
      if (choice == ChangedFileChoice::Keep) return;
    }
    ReloadLevel();
  });
}

// The history goes with the replaced content: its commands name objects of the
// level as it was.
void TForm1::ReloadLevel() {
  CancelAction();
  const MapReport report = [&] {
    const BusyOperation busy(StatusBar1,
                             std::max(ObjectsOf(level_), MostObjectsInFile(document_.FileName())),
                             kBusyLoadNote);
    return document_.Reload();
  }();
  if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
    Prompts().ShowError(report.message);
    return;
  }
  FollowFile(document_.FileName());
  ShowSelection();
  if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
  if (!report.note.empty()) Prompts().ShowMessage(report.note);
}

bool TForm1::MayWriteOver(const std::string& path) {
  if (path != document_.FileName() || !fileWatch_->ChangedOnDisk()) return true;
  return Prompts().AskOverwriteChangedFile(path);
}

void TForm1::EndLevelSafety() {
  fileWatch_->Stop();
  openNote_->Hold({});
  autosave_->Finish();
}
