/*
 * Tells whether the level's file on disk is still the version the editor knows, and emits
 * changedOutside when a new one appears. Watch stamps the file and arms the watcher; notifications
 * reach Noticed, which starts the quiet timer, and its timeout runs Compare. known_ is set only by
 * Watch and Stop, while lastSeen_ also follows what Compare finds. Compare and ChangedOnDisk try
 * the cheap stat stamp first and hash the file only when that differs.
 */
#include "editor/level_file_watch.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include "mapfile/file_io.h"

namespace {

QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

FileStamp FileStamp::Quick(const std::string& path) {
  FileStamp stamp;
  struct stat info {};
  // A folder or a failed stat gives the empty stamp, so exists means a regular file.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = info.st_size;
  stamp.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

FileStamp FileStamp::Of(const std::string& path) {
  FileStamp stamp = Quick(path);
  FileBytes bytes;
  if (stamp.exists && ReadWholeFile(path, bytes) == 0) {
    // The count of bytes read replaces the stat size, so size and hash describe the same bytes.
    stamp.size = int64_t(bytes.size);
    stamp.hash = qHashBits(bytes.buffer.data(), bytes.size, 0);
  }
  return stamp;
}

bool FileStamp::Untouched(const FileStamp& other) const {
  return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs;
}

bool FileStamp::SameVersion(const FileStamp& other) const {
  if (exists != other.exists) return false;
  return !exists || (size == other.size && hash == other.hash);
}

LevelFileWatch::LevelFileWatch(QObject* parent) : QObject(parent) {
  quietTimer_.setSingleShot(true);
  quietTimer_.setInterval(kFileQuietTime);
  connect(&quietTimer_, &QTimer::timeout, this, &LevelFileWatch::Compare);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LevelFileWatch::Noticed);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LevelFileWatch::Noticed);
}

void LevelFileWatch::Watch(const std::string& path) {
  Stop();
  path_ = path;
  known_ = lastSeen_ = FileStamp::Of(path);
  const QString file = FromPath(path);
  // The folder is watched even when the file is missing, so its creation is noticed.
  watcher_.addPath(QFileInfo(file).absolutePath());
  if (known_.exists) watcher_.addPath(file);
}

void LevelFileWatch::Stop() {
  quietTimer_.stop();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  path_.clear();
  known_ = lastSeen_ = {};
}

bool LevelFileWatch::ChangedOnDisk() const {
  if (path_.empty()) return false;
  const FileStamp quick = FileStamp::Quick(path_);
  if (!quick.exists || quick.Untouched(known_)) return false;  // a missing file is no newer one
  return !FileStamp::Of(path_).SameVersion(known_);
}

void LevelFileWatch::Noticed() {
  if (path_.empty()) return;
  // Starting a running timer begins its wait again, so a burst of writes ends in one Compare.
  quietTimer_.start();
}

void LevelFileWatch::Compare() {
  if (path_.empty()) return;
  // A file replaced by a rename is a new inode: watch that one now.
  const QString file = FromPath(path_);
  if (!watcher_.files().contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
  if (FileStamp::Quick(path_).Untouched(lastSeen_)) return;  // another file of the folder
  const FileStamp now = FileStamp::Of(path_);
  if (now.SameVersion(lastSeen_)) {
    lastSeen_ = now;  // touched only
    return;
  }
  // Stored before the signal: a handler may call Watch, whose stamps must be the last ones
  // written.
  lastSeen_ = now;
  // A file deleted gives nothing to reload; the next save writes it again.
  if (now.exists && !now.SameVersion(known_)) emit changedOutside();
}
