// Recovery entries: the copies autosave keeps of a level with unsaved changes,
// in the user's data folder (never beside the level), so a crash or a killed
// editor loses at most the last seconds of work. Each running editor owns one
// entry, ID.map (the level in the map format) with ID.json beside it (the
// level's own path, the time, the object counts), and holds ID.lock while it
// runs; entries whose editor is gone are offered at the next start.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/kinds/object_kind.h"
#include "mapfile/map_file.h"

class QLockFile;

// Entries offered at one start, and so locks held: a folder of any size keeps
// the open files bounded.
constexpr size_t kMostEntriesOffered = 20;

struct RecoveryInfo {
  std::string levelPath;  // the level's own file (file system encoding); empty if never saved
  QDateTime savedAt;      // when the copy was taken
  RecordCounts counts = UnknownCounts();  // objects of each kind; -1: not known (no sidecar)

  static constexpr RecordCounts UnknownCounts() {
    RecordCounts unknown{};
    unknown.fill(-1);
    return unknown;
  }
};

struct RecoveryEntry {
  std::string id;
  std::string mapPath;  // the copy of the level
  RecoveryInfo info;
};

class RecoveryStore {
 public:
  // folder is created on the first write.
  explicit RecoveryStore(std::string folder);
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  // QStandardPaths::AppLocalDataLocation + "/recovery".
  static std::string DefaultFolder();
  const std::string& folder() const { return folder_; }

  // Writes this editor's entry, the level and then its sidecar, each through
  // the atomic writer, so a failed write leaves the previous entry whole. Only
  // files are touched: it may run on a worker thread, one call at a time and
  // never beside Remove or Adopt.
  MapReport Write(const MapContents& level, const RecoveryInfo& info);
  // Deletes this editor's entry and lets go of its lock.
  void Remove();
  bool HasOwnEntry() const;
  // Where this editor's copy of the level goes.
  std::string OwnMapPath() const;

  // Entries of editors that are gone, newest first, at most
  // kMostEntriesOffered (the rest wait for a later start). The store holds
  // their locks until ReleaseOrphans, so another editor started meanwhile does
  // not offer them too; that is all it keeps open. Files in the folder that are not
  // entries are left alone; temporaries of killed writes go.
  std::vector<RecoveryEntry> Orphans();
  MapReport Load(const RecoveryEntry& entry, MapContents& out) const;
  // Deletes an entry left behind.
  void Discard(const RecoveryEntry& entry);
  // Lets go of the entries Orphans offered and this editor did not adopt, once
  // the designer has answered: the next editor to start offers them again.
  void ReleaseOrphans();
  // Makes an entry left behind this editor's own: autosave replaces it from
  // now on and it goes when the level is saved. This editor's own entry goes.
  void Adopt(const RecoveryEntry& entry);

 private:
  std::string PathOf(const std::string& id, const char* extension) const;
  void RemoveFiles(const std::string& id);
  // A lock on the entry, or nullptr while another running editor holds it.
  std::unique_ptr<QLockFile> TryLock(const std::string& id) const;

  std::string folder_;
  std::string ownId_;
  std::unique_ptr<QLockFile> ownLock_;
  std::map<std::string, std::unique_ptr<QLockFile>> orphanLocks_;
};
