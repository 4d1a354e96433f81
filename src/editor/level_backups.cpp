#include "editor/level_backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "editor/kinds/kinds.h"
#include "editor/open_level_note.h"
#include "mapfile/file_io.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBackupsSubfolder = "/backups";
constexpr std::string_view kStampEnd = "Z";
constexpr std::string_view kExtension = ".map";
constexpr size_t kDateDigits = 8;  // YYYYMMDD
constexpr size_t kTimeDigits = 9;  // HHMMSSmmm
constexpr const char* kStampFormat = "yyyyMMdd'T'HHmmsszzz'Z'";

std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Reads a run of digits at text's front into value and moves past it.
bool TakeNumber(std::string_view& text, int64_t& value, size_t digits = 0) {
  const char* end = text.data() + (digits ? std::min(digits, text.size()) : text.size());
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop == text.data() || (digits && stop != end) || value < 0)
    return false;
  text.remove_prefix(size_t(stop - text.data()));
  return true;
}

bool TakeWord(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// The time and counts a backup's name says; false for a name none of ours.
bool ParseName(std::string_view name, LevelBackup& out) {
  int64_t date = 0, time = 0;
  if (!TakeNumber(name, date, kDateDigits) || !TakeWord(name, "T") ||
      !TakeNumber(name, time, kTimeDigits) || !TakeWord(name, kStampEnd))
    return false;
  bool counted = true;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    counted = counted && TakeWord(name, "_") && TakeWord(name, KindOf<Record>::kSection) &&
              TakeNumber(name, out.counts[RecordIndex<Record>()]);
  });
  if (!counted || !TakeWord(name, "_bytes") || !TakeNumber(name, out.bytes) || name != kExtension)
    return false;
  const QDate day(int(date / 10000), int(date / 100 % 100), int(date % 100));
  const QTime clock(int(time / 10000000), int(time / 100000 % 100), int(time / 1000 % 100),
                    int(time % 1000));
  out.savedAt = QDateTime(day, clock, QTimeZone::utc());
  return out.savedAt.isValid();
}

std::string NameOf(const QDateTime& savedAt, const MapRecords& saved, size_t bytes) {
  std::string name = savedAt.toUTC().toString(QString::fromLatin1(kStampFormat)).toStdString();
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    name += std::string("_") + KindOf<Record>::kSection +
            std::to_string(KindOf<Record>::Records(saved).size());
  });
  return name + "_bytes" + std::to_string(bytes) + std::string(kExtension);
}

// Copies `bytes` bytes of from into to inside the kernel, which clones them
// where the file system shares blocks; a plain read and write where it cannot
// copy between these files. 0 or the errno value.
int CopyFileInto(int from, int to, size_t bytes) {
  size_t done = 0;
  while (done < bytes) {
    const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, bytes - done, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied == 0) return ENODATA;  // cut short since it was saved
    if (copied > 0) {
      done += size_t(copied);
      continue;
    }
    if (done > 0 || (errno != EXDEV && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL))
      return errno;
    FileBytes whole;
    if (const int error = ReadRestOf(from, whole)) return error;
    return whole.size == bytes ? WriteAll(to, whole.span()) : ENODATA;
  }
  return 0;
}

MapReport Failure(const std::string& message) { return {MapStatus::WriteFailed, message}; }

}  // namespace

LevelBackups::LevelBackups(std::string folder) : folder_(std::move(folder)) {}

std::string LevelBackups::DefaultFolder() {
  return ToPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                kBackupsSubfolder);
}

std::string LevelBackups::FolderFor(const std::string& levelPath) const {
  return folder_ + "/" + LevelPathKey(levelPath);
}

std::vector<LevelBackup> LevelBackups::Of(const std::string& levelPath) const {
  std::vector<LevelBackup> found;
  std::error_code error;
  fs::directory_iterator entry(FolderFor(levelPath), error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    LevelBackup backup;
    if (!ParseName(entry->path().filename().native(), backup)) continue;
    // A file cut short or grown since, or no file at all, is not what it says.
    std::error_code statError;
    const fs::file_status status = fs::symlink_status(entry->path(), statError);
    if (statError || !fs::is_regular_file(status)) continue;
    const uintmax_t size = fs::file_size(entry->path(), statError);
    if (statError || size != uintmax_t(backup.bytes)) continue;
    backup.path = entry->path().native();
    found.push_back(std::move(backup));
  }
  std::sort(found.begin(), found.end(), [](const LevelBackup& a, const LevelBackup& b) {
    return a.savedAt != b.savedAt ? a.savedAt > b.savedAt : a.path > b.path;
  });
  return found;
}

MapReport LevelBackups::Keep(const std::string& levelPath, const MapRecords& saved) const {
  // The file's own bytes, so the backup is what was written; the records give
  // the counts without parsing it again.
  FileDescriptor level(::open(levelPath.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (level.get() < 0 || ::fstat(level.get(), &info) != 0)
    return {MapStatus::CannotOpen,
            "Не могу прочитать файл «" + levelPath + "»: " + SystemReason(errno) + "."};
  const size_t bytes = EncodedSize(saved);
  if (!S_ISREG(info.st_mode) || size_t(info.st_size) != bytes)
    return {MapStatus::CannotOpen, "Файл «" + levelPath + "» изменён другой программой."};

  const std::string folder = FolderFor(levelPath);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Failure("Не могу создать папку «" + folder + "»: " + error.message() + ".");
  std::vector<LevelBackup> kept = Of(levelPath);
  // Every backup newer than the last, also for saves within one millisecond or
  // after the clock went back: the names stay apart and in order.
  QDateTime savedAt = QDateTime::currentDateTimeUtc();
  if (!kept.empty() && kept.front().savedAt >= savedAt) savedAt = kept.front().savedAt.addMSecs(1);
  const std::string path = folder + "/" + NameOf(savedAt, saved, bytes);
  const MapReport written = WriteFileAtomicallyWith(
      path, [&level, bytes](int to) { return CopyFileInto(level.get(), to, bytes); });
  if (!written.ok()) return written;

  kept.insert(kept.begin(), LevelBackup{path, savedAt});
  for (size_t old = kBackupsKept; old < kept.size(); ++old) fs::remove(kept[old].path, error);
  return {};
}

std::string BackupMenuText(const LevelBackup& backup) {
  const QString time = backup.savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  std::string text = time.toStdString();
  const char* separator = "  ";
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    text += separator + std::string(KindOf<Record>::kSection) + " " +
            std::to_string(backup.counts[RecordIndex<Record>()]);
    separator = ", ";
  });
  return text;
}

std::string BackupFailedNote(const std::string& reason) {
  return "Резервная копия не сделана: " + reason;
}
