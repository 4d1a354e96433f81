/*
 * Tells the copies of running editors from abandoned ones by whether their lock file can be taken.
 * Write creates the folder, takes this editor's lock, then saves the copy and its sidecar. Orphans
 * takes the locks of abandoned copies and keeps them in orphanLocks_, so that no other editor
 * claims them before Load, Discard or Adopt. File names are built from an id, so once Adopt
 * changes ownId_, later Write, Remove and HasOwnEntry calls act on the adopted files.
 */
#include "editor/recovery_store.h"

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
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kMapExtension = ".map";
constexpr const char* kSidecarExtension = ".json";
constexpr const char* kLockExtension = ".lock";
constexpr const char* kRecoverySubfolder = "/recovery";

QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray SidecarBytes(const RecoveryInfo& info) {
  QJsonObject object;
  object["level"] = FromPath(info.levelPath);
  object["saved"] = info.savedAt.toUTC().toString(Qt::ISODateWithMs);
  object["sprites"] = qint64(info.sprites);
  object["generators"] = qint64(info.generators);
  object["guns"] = qint64(info.guns);
  return QJsonDocument(object).toJson();
}

// What the sidecar says; a missing or damaged one leaves the level's path
// unknown and the time that of the copy itself.
RecoveryInfo ReadSidecar(const QString& sidecarPath, const QString& mapPath) {
  RecoveryInfo info;
  info.savedAt = QFileInfo(mapPath).lastModified();
  QFile file(sidecarPath);
  if (!file.open(QIODevice::ReadOnly)) return info;
  // Damaged JSON parses to an empty object, so it ends like a missing file, with the copy's own
  // time and counts of -1.
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  if (object.isEmpty()) return info;
  info.levelPath = ToPath(object["level"].toString());
  const QDateTime saved = QDateTime::fromString(object["saved"].toString(), Qt::ISODateWithMs);
  if (saved.isValid()) info.savedAt = saved;
  info.sprites = object["sprites"].toInteger(-1);
  info.generators = object["generators"].toInteger(-1);
  info.guns = object["guns"].toInteger(-1);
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
  std::vector<RecoveryEntry> entries;
  const QDir dir(FromPath(folder_));
  const QString mapSuffix = QString::fromLatin1(kMapExtension);
  for (const QString& name : dir.entryList({"*" + mapSuffix}, QDir::Files)) {
    const std::string id = ToPath(name.chopped(mapSuffix.size()));
    if (id == ownId_) continue;
    // On a later call this store already holds the lock; trying it again would fail and drop the
    // entry from the list.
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
  // first write completed, or while removing its entry.
  const QString sidecarSuffix = QString::fromLatin1(kSidecarExtension);
  const QString lockSuffix = QString::fromLatin1(kLockExtension);
  for (const QString& name : dir.entryList({"*" + sidecarSuffix, "*" + lockSuffix}, QDir::Files)) {
    const QString stem =
        name.chopped(name.endsWith(lockSuffix) ? lockSuffix.size() : sidecarSuffix.size());
    const std::string id = ToPath(stem);
    if (id == ownId_ || orphanLocks_.count(id)) continue;
    // Getting the lock shows that no running editor is about to write the copy; leaving the block
    // releases it and removes the lock file too.
    if (std::unique_ptr<QLockFile> lock = TryLock(id)) {
      QFile::remove(FromPath(PathOf(id, kSidecarExtension)));
    }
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
