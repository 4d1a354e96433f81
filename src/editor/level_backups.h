// The last saved versions of each level, kept in the user's data folder (never
// beside the level, where they would clutter a checkout): one folder per
// level, named by the key of its real path, so two levels of one name in
// different folders keep apart backups. Each backup is one file whose name
// says when it was saved and what it holds, each kind's count after its
// section's name,
//   YYYYMMDDTHHMMSSmmmZ_sprites12_generators3_guns4_bytes1234.map
// (the time in UTC), so a backup is whole the moment its single atomic write
// lands and needs no second file to agree with. Files that do not match their
// name (foreign, cut short, damaged) are left alone and never offered.
#pragma once

#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/kinds/object_kind.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_file.h"

// Saved versions kept per level; the next save drops the oldest.
constexpr size_t kBackupsKept = 10;

struct LevelBackup {
  std::string path;  // the copy
  QDateTime savedAt;
  RecordCounts counts{};  // objects of each kind
  int64_t bytes = 0;      // the copy's size
};

class LevelBackups {
 public:
  // folder is created on the first backup.
  explicit LevelBackups(std::string folder);

  // QStandardPaths::AppLocalDataLocation + "/backups", beside the recovery folder.
  static std::string DefaultFolder();
  const std::string& folder() const { return folder_; }

  // Keeps the level just saved at levelPath from saved (the records that save
  // wrote) as its newest backup, a copy of the file's bytes, and drops the
  // oldest beyond kBackupsKept. Ok, or why no backup was kept (also when the
  // file no longer holds what was saved); the level's file is never touched.
  MapReport Keep(const std::string& levelPath, const MapRecords& saved) const;
  // The backups of the level at levelPath, newest first.
  std::vector<LevelBackup> Of(const std::string& levelPath) const;
  // Where the backups of the level at levelPath live.
  std::string FolderFor(const std::string& levelPath) const;

 private:
  std::string folder_;
};

// A backup as File > Backups lists it: local time and counts.
std::string BackupMenuText(const LevelBackup& backup);
// The status bar's note when a save kept no backup: "Резервная копия не сделана: …".
std::string BackupFailedNote(const std::string& reason);
