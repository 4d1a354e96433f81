// File > Backups: the last saved versions of the level, kept by every save,
// each opened as a new unsaved level.
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <exception>

#include "editor/error_report.h"
#include "editor/level_backups.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"

std::string TForm1::KeepBackup(const std::string& path) {
  // The save has landed whatever happens here: a backup that fails only says so.
  try {
    const MapReport kept =
        LevelBackups(LevelBackups::DefaultFolder()).Keep(path, LiveRecords(level_));
    return kept.ok() ? std::string() : BackupFailedNote(kept.message);
  } catch (const std::exception& error) {
    return BackupFailedNote(error.what());
  }
}

void TForm1::FillBackupsMenu() {
  Backups1->clear();
  const std::string level = document_.FileName();
  const std::vector<LevelBackup> backups =
      level.empty() ? std::vector<LevelBackup>{}
                    : LevelBackups(LevelBackups::DefaultFolder()).Of(level);
  for (const LevelBackup& backup : backups) {
    QAction* item = Backups1->addAction(QString::fromStdString(BackupMenuText(backup)));
    connect(item, &QAction::triggered, this, [this, path = backup.path] { OpenBackup(path); });
  }
  if (backups.empty()) Backups1->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void TForm1::OpenBackup(const std::string& backupPath) {
  Guarded([&] {
    CancelAction();
    // Read before the question: saving the level now may drop this very backup.
    MapContents contents;
    const MapReport report = ReadMapFile(backupPath, contents);
    if (report.status != MapStatus::Ok && report.status != MapStatus::Damaged) {
      Prompts().ShowError(report.message);
      return;
    }
    if (!ConfirmDiscardOrSave()) return;
    // No file of its own: Save asks where it goes, and closing asks first.
    document_.Restore(contents, {});
    ShowSelection();
    FollowFile({});
    LevelContentChanged();  // unsaved: autosave keeps it
    if (report.status == MapStatus::Damaged) Prompts().ShowError(report.message);
  });
}
