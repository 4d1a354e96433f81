// File menu: Save, Save As, Load, New and the recent levels, and the
// unsaved-changes question they share with closing the window.
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "editor/busy_operation.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/open_level_note.h"
#include "editor/recent_levels.h"
#include "editor/save_target.h"
#include "editor/user_prompts.h"
#include "mapfile/file_io.h"
#include "mapfile/map_file.h"

namespace {

constexpr const char* kSavedMessage = "Уровень сохранён: %1";
constexpr int kSavedMessageMilliseconds = 5000;

}  // namespace

void TForm1::Save1Click() {
  Guarded([this] { SaveLevel(); });
}

void TForm1::SaveAs1Click() {
  Guarded([this] { SaveLevel(true); });
}

bool TForm1::SaveLevel(bool askForName) {
  CancelAction();
  std::string path = document_.FileName();
  if (askForName || path.empty()) {
    const std::optional<std::string> chosen = Prompts().ChooseMapToSaveAt(document_.FileName());
    if (!chosen) return false;
    path = WithMapExtension(*chosen);
  }
  // A read-only file is refused before any question about replacing it.
  if (const MapReport refused = CheckReplaceable(path); !refused.ok()) {
    Prompts().ShowError(refused.message);
    return false;
  }
  if (ReplacesAnotherFile(path, document_.FileName()) && !Prompts().AskReplaceExistingFile(path))
    return false;
  if (!MayWriteOver(path)) return false;
  const MapReport report = document_.SaveTo(path);
  if (!report.ok()) {
    Prompts().ShowError(report.message);
    return false;
  }
  FollowFile(path);
  RememberRecentLevel(path);
  const std::string backupNote = KeepBackup(path);
  const QString saved = QString::fromUtf8(kSavedMessage).arg(QString::fromLocal8Bit(path));
  statusBar()->showMessage(
      backupNote.empty() ? saved : saved + ". " + QString::fromStdString(backupNote),
      backupNote.empty() ? kSavedMessageMilliseconds : kStatusNoteMs);
  return true;
}

// The file is read completely before the level is emptied, so a file that
// cannot be read or is no map leaves the level as it was.
void TForm1::Load1Click() {
  Guarded([this] {
    CancelAction();
    if (!ConfirmDiscardOrSave()) return;
    const std::optional<std::string> chosen = Prompts().ChooseMapToOpen();
    if (!chosen) return;
    OpenLevel(*chosen);
  });
}

bool TForm1::OpenLevel(const std::string& path) {
  // Two editors saving one level would each undo the other's work.
  if (const std::optional<int64_t> other = openNote_->HolderElsewhere(path);
      other && !Prompts().AskOpenLevelOpenElsewhere(path, *other))
    return false;
  const MapReport report = [&] {
    const BusyOperation busy(StatusBar1, std::max(ObjectsOf(level_), MostObjectsInFile(path)),
                             kBusyLoadNote);
    return document_.Open(path);
  }();
  if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
    Prompts().ShowError(report.message);
    return false;
  }
  // A damaged file, or one with bytes after its map, keeps no file name: a plain
  // Save (which would drop what was not read) asks for one.
  FollowFile(document_.FileName());
  RememberRecentLevel(path);
  ShowSelection();
  // A damaged map keeps its complete records; the designer learns what was lost.
  if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
  if (!report.note.empty()) Prompts().ShowMessage(report.note);
  return true;
}

void TForm1::OpenRecent(const std::string& path) {
  Guarded([&] {
    CancelAction();
    if (!ConfirmDiscardOrSave()) return;
    OpenLevel(path);
  });
}

void TForm1::New1Click() {
  Guarded([this] {
    CancelAction();
    if (!ConfirmDiscardOrSave()) return;
    document_.New();
    FollowFile({});
    ShowSelection();
  });
}

void TForm1::FillRecentMenu() {
  Recent1->clear();
  const std::vector<std::string> paths = RecentLevels();
  for (const std::string& path : paths) {
    QAction* item = Recent1->addAction(QFile::decodeName(path.c_str()));
    connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
  if (paths.empty()) Recent1->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

bool TForm1::ConfirmDiscardOrSave() {
  if (!document_.IsModified()) return true;
  switch (Prompts().AskUnsavedChanges()) {
    case UnsavedChoice::Save:
      return SaveLevel();
    case UnsavedChoice::Discard:
      return true;
    case UnsavedChoice::Cancel:
      break;
  }
  return false;
}
