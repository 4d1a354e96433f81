// The note a running editor keeps for the level it has open, so a second
// editor opening the same level asks first instead of both saving over each
// other. It lives in the recovery folder, never beside the level: one lock
// file per level, named by a hash of the level's real path, holding the
// editor's process id. A note whose editor is gone (crashed, killed) is stale
// and counts for nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QLockFile;

class OpenLevelNote {
 public:
  explicit OpenLevelNote(std::string folder);
  ~OpenLevelNote();
  OpenLevelNote(const OpenLevelNote&) = delete;
  OpenLevelNote& operator=(const OpenLevelNote&) = delete;

  // The process id of another running editor that has the level at path open;
  // nullopt when none has (or this editor holds the note itself).
  std::optional<int64_t> HolderElsewhere(const std::string& path) const;
  // From now on this editor has the level at path open ("": none); the note
  // of the level before goes. A level another editor holds stays its note.
  void Hold(const std::string& path);

 private:
  std::string NotePath(const std::string& path) const;

  std::string folder_;
  std::string heldNote_;
  std::unique_ptr<QLockFile> lock_;
};

// One name for a level however it is reached (links, "..", a relative path):
// the hex SHA-1 of its real path. What the editor keeps about a level in its
// data folder is filed under it.
std::string LevelPathKey(const std::string& path);

// "Уровень «…» уже открыт в другом редакторе (процесс N).\nОткрыть его всё равно?"
std::string OpenElsewhereQuestion(const std::string& path, int64_t pid);
