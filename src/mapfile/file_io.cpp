#include "mapfile/file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Makes the target's present version its backup. The new backup is made under
// a hidden name first and replaces the old one only when complete: a hard link
// (no bytes written, so a full disk cannot stop it), else a copy. Returns 0 or
// the errno value; on failure the old backup is as it was.
int KeepAsBackup(const std::string& target, const std::string& backup) {
  const size_t slash = backup.rfind('/');
  std::string temp = backup.substr(0, slash + 1) + "." + backup.substr(slash + 1) + ".XXXXXX";
  FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return errno;
  int error = 0;
  // link() will not replace a name, so the fresh temporary name is freed for it.
  ::unlink(temp.c_str());
  if (::link(target.c_str(), temp.c_str()) != 0) {
    FileDescriptor copy(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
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

MapReport WriteFileAtomicallyWith(const std::string& path, const std::function<int(int)>& write,
                                  Backup backup) {
  const std::string target = ResolveTarget(path);
  const std::string folder = FolderOf(target);
  const size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // Hidden, beside the target: rename within one folder is atomic.
  std::string temp = target.substr(0, slash + 1) + "." + base + ".XXXXXX";

  FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return WriteFailure(path, errno);

  CopyPermissions(fd.get(), target);
  int error = 0;
  error = write(fd.get());
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (fd.Close() != 0 && error == 0) error = errno;
  struct stat old {};
  if (error == 0 && backup == Backup::KeepPrevious && ::stat(target.c_str(), &old) == 0 &&
      S_ISREG(old.st_mode)) {
    const std::string backupPath = target + kBackupSuffix;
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
