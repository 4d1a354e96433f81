// Notices when another program (a script, version control) changes the open
// level's file, so the editor neither goes on with an older copy unawares nor
// writes that copy back over the newer file.
//
// It watches the file and its folder: a program that replaces the file by a
// rename, as our own saves do, leaves the old inode and its watch behind. The
// file is compared after a short quiet time, so a program writing in several
// steps is seen once, complete. The editor's own saves are no change: after
// a save or a load the window calls Watch again, which takes the file as known.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <string>

constexpr std::chrono::milliseconds kFileQuietTime{300};

// Enough of a file to tell versions apart: size and modification time, and the
// bytes' hash for when the time alone would call a touched file changed.
struct FileStamp {
  bool exists = false;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  size_t hash = 0;

  // With the hash, which reads the whole file.
  static FileStamp Of(const std::string& path);
  // Size and time only: enough to see the file is untouched.
  static FileStamp Quick(const std::string& path);
  bool Untouched(const FileStamp& other) const;
  // Both with their hash.
  bool SameVersion(const FileStamp& other) const;
};

class LevelFileWatch : public QObject {
  Q_OBJECT
 public:
  explicit LevelFileWatch(QObject* parent = nullptr);

  // Watches path and takes the file as it is now as the level's own version.
  void Watch(const std::string& path);
  void Stop();
  const std::string& path() const { return path_; }
  void SetQuietTime(std::chrono::milliseconds quiet) { quietTimer_.setInterval(quiet); }

  // The file on disk is another version than the one the level was loaded
  // from or saved to (checked now, not waiting for a notification); false
  // when the file is missing.
  bool ChangedOnDisk() const;

 signals:
  // Once for each new version of the file that differs from the known one
  // (not for the file being deleted).
  void changedOutside();

 private:
  void Noticed();
  void Compare();

  QFileSystemWatcher watcher_;
  QTimer quietTimer_;
  std::string path_;
  FileStamp known_;     // the level's own version
  FileStamp lastSeen_;  // the version last compared
};
