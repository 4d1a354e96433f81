// Whole-file reads and atomic replacement, the only file access of the map code.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "mapfile/map_file.h"

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result: a late write error can surface here.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Memory for a whole file, mapped directly from the system and marked for huge
// pages: filling tens of megabytes page by page costs more than reading them.
class LargeBuffer {
 public:
  LargeBuffer() = default;
  explicit LargeBuffer(size_t bytes);  // check data() for failure
  ~LargeBuffer();
  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  uint8_t* data() const { return data_; }
  size_t capacity() const { return capacity_; }
  // Makes room for bytes in all, keeping the contents (which may move);
  // false when the memory cannot be had, the buffer then as it was.
  bool Grow(size_t bytes);

 private:
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
};

struct FileBytes {
  LargeBuffer buffer;  // not zero-filled: every byte used is read from the file
  size_t size = 0;
  std::span<const uint8_t> span() const { return {buffer.data(), size}; }
};

// Asks for huge pages on the untouched memory of a large allocation (such as
// a freshly reserved vector); a hint only, ignored where unsupported.
void AdviseHugePages(const void* data, size_t bytes);

// Reads the whole file with one read of its size (more reads only for files
// whose size the system does not report). Returns 0 or the errno value.
int ReadWholeFile(const std::string& path, FileBytes& out);
// The same for an open file, from its present position on.
int ReadRestOf(int fd, FileBytes& out);

// Whether the file at path (through a link) may be replaced. A missing file
// may. A file whose owner has no write permission, or one this process may not
// write, is never replaced, also by root: teams keep files read-only on
// purpose until they take them. Ok, or WriteFailed saying the file is read-only.
MapReport CheckReplaceable(const std::string& path);

// Where a save with Backup::KeepPrevious keeps the replaced file: path + ".bak",
// or, when that name would be longer than the folder allows, the name cut short
// (whole UTF-8 characters) + "~" + 8 hex digits of a hash of the whole name +
// ".bak", so two long names that start alike keep apart backups.
std::string BackupPathFor(const std::string& path);

// Whether the older temporaries (".NAME.XXXXXX" of a map, backup or recovery
// sidecar, with no writer's pid) go too. Only in a folder of the editor's own:
// in a level's folder such a name may be a designer's hidden file
// (".boss.map.Final1"), and losing it is worse than keeping a leftover.
enum class OldTemporaries { Keep, Remove };

// Removes the temporary files that saves into folder left when they were
// killed (hidden, ".NAME.tmp-PID-XXXXXX"): only those whose writer is gone, its
// process not running and no lock held on the file; with `old`, the older kind
// too, once untouched for ten minutes. Every save runs it on its folder first
// (keeping the old kind), the recovery store on its own folder.
void RemoveStaleTemporaries(const std::string& folder, OldTemporaries old = OldTemporaries::Keep);

// WriteFileAtomically with the bytes produced by write(fd), which returns 0
// or the errno value of its failure.
MapReport WriteFileAtomicallyWith(const std::string& path, const std::function<int(int)>& write,
                                  Backup backup = Backup::Skip);
// Writes all bytes to fd; returns 0 or the errno value.
int WriteAll(int fd, std::span<const uint8_t> bytes);
// The same at offset, leaving the file position alone: threads may each write
// their own part of one file.
int WriteAllAt(int fd, std::span<const uint8_t> bytes, off_t offset);

// The system's reason for an errno value.
std::string SystemReason(int error);
