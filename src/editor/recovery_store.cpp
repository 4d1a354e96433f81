#include "editor/recovery_store.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "editor/kinds/kinds.h"
#include "mapfile/file_io.h"

namespace {

constexpr const char* kMapExtension = ".map";
constexpr const char* kSidecarExtension = ".json";
constexpr const char* kLockExtension = ".lock";
constexpr const char* kRecoverySubfolder = "/recovery";

// An entry's id as the store makes them, "PID-MILLISECONDS"; any other file
// in the folder is none of the store's business.
bool IsEntryId(std::string_view id) {
  const size_t dash = id.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == id.size()) return false;
  for (size_t i = 0; i < id.size(); ++i)
    if (i != dash && !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
  return true;
}

QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray SidecarBytes(const RecoveryInfo& info) {
  QJsonObject object;
  object["level"] = FromPath(info.levelPath);
  object["saved"] = info.savedAt.toUTC().toString(Qt::ISODateWithMs);
  // Each kind's count under its section's name.
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    object[KindOf<Record>::kSection] = qint64(info.counts[RecordIndex<Record>()]);
  });
  return QJsonDocument(object).toJson();
}

// What the sidecar says; a missing or damaged one leaves the level's path
// unknown and the time that of the copy itself.
RecoveryInfo ReadSidecar(const QString& sidecarPath, const QString& mapPath) {
  RecoveryInfo info;
  info.savedAt = QFileInfo(mapPath).lastModified();
  QFile file(sidecarPath);
  if (!file.open(QIODevice::ReadOnly)) return info;
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  if (object.isEmpty()) return info;
  info.levelPath = ToPath(object["level"].toString());
  const QDateTime saved = QDateTime::fromString(object["saved"].toString(), Qt::ISODateWithMs);
  if (saved.isValid()) info.savedAt = saved;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    info.counts[RecordIndex<Record>()] = object[KindOf<Record>::kSection].toInteger(-1);
  });
  return info;
}

}  // namespace

// The process number separates editors running at once, and the time separates runs that get the
// same number: 4242-1000 and 4242-9000.
RecoveryStore::RecoveryStore(std::string folder)
    : folder_(std::move(folder)),
      ownId_(std::to_string(::getpid()) + "-" +
             std::to_string(QDateTime::currentMSecsSinceEpoch())) {}

// Defined here because the unique_ptr members need the complete QLockFile. The locks are let go,
// but the entry's files stay.
RecoveryStore::~RecoveryStore() = default;

std::string RecoveryStore::DefaultFolder() {
  return ToPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                kRecoverySubfolder);
}

std::string RecoveryStore::PathOf(const std::string& id, const char* extension) const {
  return folder_ + "/" + id + extension;
}

std::unique_ptr<QLockFile> RecoveryStore::TryLock(const std::string& id) const {
  auto lock = std::make_unique<QLockFile>(FromPath(PathOf(id, kLockExtension)));
  // Held for a whole session: only a lock whose editor is gone is stale.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

MapReport RecoveryStore::Write(const MapContents& level, const RecoveryInfo& info) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    return {MapStatus::WriteFailed,
            "Не могу создать папку «" + folder_ + "»: " + error.message() + "."};
  }
  // Locked before the copy appears, so another editor's Orphans meets the lock first. A lock
  // already held is kept, and one that could not be taken is tried again on the next write.
  if (!ownLock_) ownLock_ = TryLock(ownId_);
  const MapReport report = SaveMap(PathOf(ownId_, kMapExtension), level);
  // The old sidecar stays with the old copy, so the two still match.
  if (!report.ok()) return report;
  const QByteArray sidecar = SidecarBytes(info);
  return WriteFileAtomically(
      PathOf(ownId_, kSidecarExtension),
      {reinterpret_cast<const uint8_t*>(sidecar.data()), static_cast<size_t>(sidecar.size())});
}

std::string RecoveryStore::OwnMapPath() const { return PathOf(ownId_, kMapExtension); }

bool RecoveryStore::HasOwnEntry() const {
  return QFileInfo::exists(FromPath(PathOf(ownId_, kMapExtension)));
}

void RecoveryStore::RemoveFiles(const std::string& id) {
  // The copy goes first: a sidecar alone is never offered.
  QFile::remove(FromPath(PathOf(id, kMapExtension)));
  QFile::remove(FromPath(PathOf(id, kSidecarExtension)));
}

void RecoveryStore::Remove() {
  RemoveFiles(ownId_);
  // Let go after the files are gone, or another editor could offer an entry that is being deleted.
  ownLock_.reset();
}

std::vector<RecoveryEntry> RecoveryStore::Orphans() {
  RemoveStaleTemporaries(folder_, OldTemporaries::Remove);  // the folder is ours alone
  // One pass over the folder, one file open at a time: what each entry has.
  struct Files {
    bool map = false, other = false;  // the copy; a sidecar or a lock
    int64_t modified = 0;             // the copy's, in nanoseconds
  };
  std::map<std::string, Files> found;
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return {};
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    for (const char* extension : {kMapExtension, kSidecarExtension, kLockExtension}) {
      if (!name.ends_with(extension)) continue;
      const std::string id(name.substr(0, name.size() - std::strlen(extension)));
      if (!IsEntryId(id) || id == ownId_) break;
      Files& files = found[id];
      if (std::string_view(extension) != kMapExtension) {
        files.other = true;
        break;
      }
      struct stat info {};
      if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) break;
      files.map = true;
      files.modified = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
      break;
    }
  }
  ::closedir(dir);

  std::vector<std::pair<int64_t, std::string>> copies;  // newest first
  for (const auto& [id, files] : found)
    if (files.map) copies.emplace_back(files.modified, id);
  std::sort(copies.rbegin(), copies.rend());
  std::vector<RecoveryEntry> entries;
  for (const auto& [modified, id] : copies) {
    if (entries.size() == kMostEntriesOffered) break;  // the rest at a later start
    if (!orphanLocks_.count(id)) {
      std::unique_ptr<QLockFile> lock = TryLock(id);
      if (!lock) continue;  // its editor still runs
      orphanLocks_[id] = std::move(lock);
    }
    const std::string mapPath = PathOf(id, kMapExtension);
    entries.push_back(
        {id, mapPath, ReadSidecar(FromPath(PathOf(id, kSidecarExtension)), FromPath(mapPath))});
  }
  // Sidecars and locks without a copy: left by an editor killed before its
  // first write completed, or while removing its entry. The lock goes with
  // the QLockFile that took it over.
  for (const auto& [id, files] : found) {
    if (files.map || orphanLocks_.count(id)) continue;
    if (std::unique_ptr<QLockFile> lock = TryLock(id))
      QFile::remove(FromPath(PathOf(id, kSidecarExtension)));
  }
  std::sort(entries.begin(), entries.end(), [](const RecoveryEntry& a, const RecoveryEntry& b) {
    return a.info.savedAt > b.info.savedAt;
  });
  return entries;
}

MapReport RecoveryStore::Load(const RecoveryEntry& entry, MapContents& out) const {
  return ReadMapFile(entry.mapPath, out);
}

void RecoveryStore::Discard(const RecoveryEntry& entry) {
  RemoveFiles(entry.id);
  orphanLocks_.erase(entry.id);
}

void RecoveryStore::ReleaseOrphans() { orphanLocks_.clear(); }

void RecoveryStore::Adopt(const RecoveryEntry& entry) {
  // Must come before ownId_ changes, since it deletes the files of the current id.
  Remove();
  ownId_ = entry.id;
  auto lock = orphanLocks_.find(entry.id);
  // The lock moves over without being released, so no other editor can take the entry in between.
  // Without one, ownLock_ stays empty after Remove and the next Write tries for it.
  if (lock != orphanLocks_.end()) {
    ownLock_ = std::move(lock->second);
    orphanLocks_.erase(lock);
  }
}
