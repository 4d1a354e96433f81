#include "editor/open_level_note.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kNotePrefix = "/open-";  // never an entry's "PID-MILLISECONDS"
constexpr const char* kNoteExtension = ".lock";

QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// One name however the level is reached: through links, "..", a relative path.
QByteArray RealPath(const std::string& path) {
  const QFileInfo info(FromPath(path));
  const QString real = info.canonicalFilePath();
  return QFile::encodeName(real.isEmpty() ? info.absoluteFilePath() : real);
}

std::unique_ptr<QLockFile> NoteLock(const std::string& notePath) {
  auto lock = std::make_unique<QLockFile>(FromPath(notePath));
  lock->setStaleLockTime(0);  // held as long as the level is open: only a gone editor's is stale
  return lock;
}

}  // namespace

OpenLevelNote::OpenLevelNote(std::string folder) : folder_(std::move(folder)) {}

OpenLevelNote::~OpenLevelNote() = default;

std::string OpenLevelNote::NotePath(const std::string& path) const {
  return folder_ + kNotePrefix + LevelPathKey(path) + kNoteExtension;
}

std::optional<int64_t> OpenLevelNote::HolderElsewhere(const std::string& path) const {
  if (path.empty()) return std::nullopt;
  const std::string note = NotePath(path);
  if (lock_ && note == heldNote_) return std::nullopt;
  std::unique_ptr<QLockFile> lock = NoteLock(note);
  if (lock->tryLock(0)) return std::nullopt;  // free, or stale and cleared; let go again
  if (lock->error() != QLockFile::LockFailedError) return std::nullopt;  // no folder: no note
  qint64 pid = 0;
  QString host, application;
  if (!lock->getLockInfo(&pid, &host, &application)) return std::nullopt;
  return int64_t(pid);
}

void OpenLevelNote::Hold(const std::string& path) {
  const std::string note = path.empty() ? std::string() : NotePath(path);
  if (lock_ && note == heldNote_) return;
  lock_.reset();
  heldNote_.clear();
  if (note.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::unique_ptr<QLockFile> lock = NoteLock(note);
  if (!lock->tryLock(0)) return;  // opened anyway while another editor has it
  lock_ = std::move(lock);
  heldNote_ = note;
}

std::string LevelPathKey(const std::string& path) {
  return QCryptographicHash::hash(RealPath(path), QCryptographicHash::Sha1).toHex().toStdString();
}

std::string OpenElsewhereQuestion(const std::string& path, int64_t pid) {
  const std::string shown = FromPath(path).toStdString();
  return "Уровень «" + shown + "» уже открыт в другом редакторе (процесс " + std::to_string(pid) +
         ").\nОткрыть его всё равно?";
}
