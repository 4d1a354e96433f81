#include "mapfile/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

#include "mapfile/map_file.h"

namespace {

constexpr size_t kChunkBytes = 1 << 20;  // for files of unknown size (pipes, /proc)
constexpr mode_t kNewFileMode = 0666;    // as open(O_CREAT) would ask, before the umask
constexpr mode_t kFallbackUmask = 022;

// Reads until n bytes are in or the file ends; returns bytes read or -1.
ssize_t ReadFully(int fd, uint8_t* to, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(fd, to + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const uint8_t* from, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t put = ::write(fd, from + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// The process umask without changing it (umask() would, racing other threads).
mode_t CurrentUmask() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return kFallbackUmask;
  mode_t mask = kFallbackUmask;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

// A symbolic link is replaced through its target, not turned into a file.
std::string ResolveTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file gets the old file's mode and owner, or the mode a new file would get.
void CopyPermissions(int fd, const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the owner's own group or root may keep it; the mode is what matters.
    }
  } else {
    ::fchmod(fd, kNewFileMode & ~CurrentUmask());
  }
}

MapReport WriteFailure(const std::string& path, int error) {
  return {MapStatus::WriteFailed,
          "Не могу записать файл «" + path + "»: " + SystemReason(error) + ".",
          "cannot write " + path + ": " + SystemReason(error)};
}

// Copies the file at from into the open descriptor; 0 or the errno value.
int CopyInto(const std::string& from, int fd) {
  FileBytes bytes;
  if (const int error = ReadWholeFile(from, bytes)) return error;
  if (const int error = WriteAll(fd, bytes.span())) return error;
  return ::fsync(fd) != 0 ? errno : 0;
}

// Temporary names: "." + stem + ".tmp-" + writer's pid + "-" + six random
// characters, hidden beside the file they become. The stem is the file's own
// name, cut short when the whole would not fit the folder's longest name.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::string_view kTempRandom = "XXXXXX";  // mkostemp fills these in
constexpr size_t kLongestPidDigits = 7;             // pid_max is at most 2^22
// Temporaries of editors before the pid was in the name (".NAME.XXXXXX") held
// no lock; one untouched this long has no writer left.
constexpr time_t kOldStyleTempAgeSeconds = 10 * 60;
// The hash that keeps a shortened backup name apart from its neighbours'.
constexpr size_t kBackupHashDigits = 8;

size_t LongestNameIn(const std::string& folder) {
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? size_t(longest) : size_t(NAME_MAX);
}

// name's first bytes, at most `bytes` of them, never ending inside a UTF-8 character.
std::string CutToBytes(const std::string& name, size_t bytes) {
  if (name.size() <= bytes) return name;
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

std::string TempNameFor(const std::string& base, size_t longestName) {
  const std::string tail =
      std::string(kTempMarker) + std::to_string(::getpid()) + "-" + std::string(kTempRandom);
  const size_t room = longestName - 1 - tail.size();
  return "." + CutToBytes(base, room) + tail;
}

// A temporary file beside the one it will become, locked while this process
// writes it: a cleaner that can take the lock knows the writer is gone.
int CreateTemp(const std::string& folder, const std::string& base, std::string& temp) {
  temp = folder + "/" + TempNameFor(base, LongestNameIn(folder));
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);  // a new file: nobody else holds it
  return fd;
}

bool AllOf(std::string_view text, int (*is)(int)) {
  for (const char c : text)
    if (!is(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

// The writer's pid of one of our temporary names, 0 for an old-style one, -1
// for a name that is none of ours.
pid_t TempWriterOf(std::string_view name) {
  if (name.size() < 3 + kTempRandom.size() || name[0] != '.') return -1;
  const std::string_view random = name.substr(name.size() - kTempRandom.size());
  if (!AllOf(random, ::isalnum)) return -1;
  const std::string_view head = name.substr(0, name.size() - kTempRandom.size() - 1);
  const char separator = name[head.size()];
  if (separator == '-') {  // ".STEM.tmp-PID-XXXXXX"
    const size_t marker = head.rfind(kTempMarker);
    if (marker == std::string_view::npos || marker == 0) return -1;
    const std::string_view pid = head.substr(marker + kTempMarker.size());
    if (!AllOf(pid, ::isdigit) || pid.size() > kLongestPidDigits) return -1;
    return pid_t(std::stol(std::string(pid)));
  }
  // Old style: ".level.map.XXXXXX", ".level.map.bak.XXXXXX", ".PID-MS.json.XXXXXX"
  // (a recovery sidecar). A word for an ending (".level.map.backup") is a
  // designer's name: random endings nearly always hold a capital or a digit.
  if (separator != '.') return -1;
  if (std::none_of(random.begin(), random.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ||
               std::isdigit(static_cast<unsigned char>(c));
      }))
    return -1;
  for (const std::string_view end : {".map", ".map.bak"})
    if (head.size() > end.size() + 1 && head.ends_with(end)) return 0;
  constexpr std::string_view kSidecar = ".json";
  if (head.ends_with(kSidecar)) {
    const std::string_view id = head.substr(1, head.size() - 1 - kSidecar.size());
    const size_t dash = id.find('-');
    if (dash != std::string_view::npos && dash > 0 && AllOf(id.substr(0, dash), ::isdigit) &&
        AllOf(id.substr(dash + 1), ::isdigit))
      return 0;
  }
  return -1;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes `name` in the folder when it is a temporary file of ours whose
// writer is gone: not this process, no process of its pid, and no lock on it.
void RemoveIfStale(int folderFd, const char* name, time_t now, OldTemporaries old) {
  const pid_t writer = TempWriterOf(name);
  if (writer < 0 || writer == ::getpid() || (writer > 0 && ProcessRuns(writer))) return;
  if (writer == 0 && old == OldTemporaries::Keep) return;
  FileDescriptor fd(
      ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (writer == 0 && now - info.st_mtime < kOldStyleTempAgeSeconds) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;  // someone writes it yet
  ::unlinkat(folderFd, name, 0);
}

uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// Makes the target's present version its backup. The new backup is made under
// a hidden name first and replaces the old one only when complete: a hard link
// (no bytes written, so a full disk cannot stop it), else a copy. Returns 0 or
// the errno value; on failure the old backup is as it was.
int KeepAsBackup(const std::string& target, const std::string& backup) {
  const std::string folder = FolderOf(backup);
  std::string temp;
  FileDescriptor fd(CreateTemp(folder, backup.substr(backup.rfind('/') + 1), temp));
  if (fd.get() < 0) return errno;
  int error = 0;
  // link() will not replace a name, so the fresh temporary name is freed for it.
  ::unlink(temp.c_str());
  if (::link(target.c_str(), temp.c_str()) != 0) {
    FileDescriptor copy(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (copy.get() >= 0) ::flock(copy.get(), LOCK_EX | LOCK_NB);
    error = copy.get() < 0 ? errno : CopyInto(target, copy.get());
    if (copy.get() >= 0) CopyPermissions(copy.get(), target);
    if (copy.get() >= 0 && copy.Close() != 0 && error == 0) error = errno;
  }
  if (error == 0 && ::rename(temp.c_str(), backup.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

}  // namespace

LargeBuffer::LargeBuffer(size_t bytes) {
  if (bytes == 0) return;
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  data_ = static_cast<uint8_t*>(memory);
  capacity_ = bytes;
  AdviseHugePages(data_, capacity_);
}

bool LargeBuffer::Grow(size_t bytes) {
  if (bytes <= capacity_) return true;
  // mremap moves the pages, not their bytes: growing costs no copy.
  void* memory =
      data_ ? ::mremap(data_, capacity_, bytes, MREMAP_MAYMOVE)
            : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return false;
  data_ = static_cast<uint8_t*>(memory);
  capacity_ = bytes;
  AdviseHugePages(data_, capacity_);
  return true;
}

LargeBuffer::~LargeBuffer() {
  if (data_) ::munmap(data_, capacity_);
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    if (data_) ::munmap(data_, capacity_);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void AdviseHugePages(const void* data, size_t bytes) {
  // Only whole huge pages inside the range can be huge; smaller ranges gain nothing.
  constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

std::string SystemReason(int error) {
  return std::error_code(error, std::generic_category()).message();
}

int ReadWholeFile(const std::string& path, FileBytes& out) {
  out = FileBytes{};
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return errno;
  return ReadRestOf(fd.get(), out);
}

int ReadRestOf(int fd, FileBytes& out) {
  out = FileBytes{};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;

  // One byte more than reported: a file of that size then ends short of a
  // full buffer, instead of looking longer and being copied into one twice
  // its size.
  size_t capacity = info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : kChunkBytes;
  LargeBuffer buffer(capacity);
  if (!buffer.data()) return ENOMEM;
  size_t size = 0;
  for (;;) {
    const ssize_t got = ReadFully(fd, buffer.data() + size, capacity - size);
    if (got < 0) return errno;
    size += static_cast<size_t>(got);
    if (size < capacity) break;  // the file ended
    // Full buffer: the file was longer than reported; grow and read on.
    LargeBuffer bigger(capacity * 2);
    if (!bigger.data()) return ENOMEM;
    std::memcpy(bigger.data(), buffer.data(), size);
    buffer = std::move(bigger);
    capacity *= 2;
  }
  out.buffer = std::move(buffer);
  out.size = size;
  return 0;
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
  return WriteFully(fd, bytes.data(), bytes.size()) ? 0 : errno;
}

int WriteAllAt(int fd, std::span<const uint8_t> bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    done += static_cast<size_t>(put);
  }
  return 0;
}

MapReport WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                              Backup backup) {
  return WriteFileAtomicallyWith(
      path, [bytes](int fd) { return WriteAll(fd, bytes); }, backup);
}

MapReport CheckReplaceable(const std::string& path) {
  const std::string target = ResolveTarget(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return {};
  // The owner's bit first: access() grants root everything.
  if ((info.st_mode & S_IWUSR) != 0 && ::access(target.c_str(), W_OK) == 0) return {};
  return {MapStatus::WriteFailed, "Файл «" + path + "» только для чтения: он не заменён.",
          path + " is read-only: not replaced"};
}

std::string BackupPathFor(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string suffix = kBackupSuffix;
  const size_t longest = LongestNameIn(FolderOf(path));
  if (base.size() + suffix.size() <= longest) return path + suffix;
  char hash[kBackupHashDigits + 1];
  std::snprintf(hash, sizeof hash, "%08x", unsigned(NameHash(base)));
  const std::string tail = "~" + std::string(hash) + suffix;
  return path.substr(0, slash + 1) + CutToBytes(base, longest - tail.size()) + tail;
}

void RemoveStaleTemporaries(const std::string& folder, OldTemporaries old) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.' && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
      RemoveIfStale(::dirfd(dir), entry->d_name, now, old);
  }
  ::closedir(dir);
}

MapReport WriteFileAtomicallyWith(const std::string& path, const std::function<int(int)>& write,
                                  Backup backup) {
  if (MapReport refused = CheckReplaceable(path); !refused.ok()) return refused;
  const std::string target = ResolveTarget(path);
  const std::string folder = FolderOf(target);
  const size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // What killed saves left here first: it may be the space this one needs.
  RemoveStaleTemporaries(folder);
  // Hidden, beside the target: rename within one folder is atomic.
  std::string temp;
  FileDescriptor fd(CreateTemp(folder, base, temp));
  if (fd.get() < 0) return WriteFailure(path, errno);

  CopyPermissions(fd.get(), target);
  int error = 0;
  error = write(fd.get());
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  // A late write error surfaces here, before anything is replaced. The lock goes
  // with it; the pid in the name still tells a cleaner this writer runs.
  if (fd.Close() != 0 && error == 0) error = errno;
  struct stat old {};
  if (error == 0 && backup == Backup::KeepPrevious && ::stat(target.c_str(), &old) == 0 &&
      S_ISREG(old.st_mode)) {
    const std::string backupPath = BackupPathFor(target);
    if (const int backupError = KeepAsBackup(target, backupPath)) {
      ::unlink(temp.c_str());
      return WriteFailure(backupPath, backupError);
    }
  }
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return WriteFailure(path, error);
  }
  // Make the rename itself durable; the file is already complete either way.
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}
