#include "mapfile/file_prefix_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

constexpr size_t kFirstCapacity = 1 << 20;
// A regular file's buffer starts at its size up to this much: a level of a
// million objects fits with room to spare, and untouched pages cost nothing.
constexpr size_t kLargestFirstCapacity = size_t(1) << 30;
constexpr size_t kDropBlockBytes = 64 << 10;  // a pipe's bytes after the map

}  // namespace

FilePrefixReader::FilePrefixReader(size_t chunkBytes)
    : chunkBytes_(std::max<size_t>(chunkBytes, 1)) {}

FilePrefixReader::~FilePrefixReader() {
  if (fd_ >= 0) ::close(fd_);
}

int FilePrefixReader::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  return Open(fd);
}

int FilePrefixReader::Open(int fd) {
  fd_ = fd;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  if (S_ISREG(info.st_mode)) {
    size_ = static_cast<size_t>(info.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
  return 0;
}

bool FilePrefixReader::Reserve(size_t bytes) {
  if (bytes <= buffer_.capacity()) return true;
  size_t capacity = std::max({bytes, 2 * buffer_.capacity(), kFirstCapacity});
  if (buffer_.capacity() == 0 && size_)
    capacity = std::max(bytes, std::min(*size_, kLargestFirstCapacity));
  if (size_) capacity = std::min(capacity, std::max(bytes, *size_));
  if (!buffer_.Grow(capacity)) {
    error_ = ENOMEM;
    return false;
  }
  return true;
}

bool FilePrefixReader::ReadUpTo(size_t wanted) {
  if (error_ != 0 || fd_ < 0) return false;
  if (size_ && wanted > *size_) return false;  // past the end: nothing to read
  // A regular file is read in whole chunks; a pipe as far as it has bytes.
  size_t target = std::max(wanted, end_ + chunkBytes_);
  if (size_) target = std::min(target, *size_);
  if (!Reserve(target)) return false;
  while (end_ < (size_ ? target : wanted)) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, target - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_ = errno;
      return false;
    }
    if (got == 0) {
      if (size_) {
        if (end_ >= wanted) return true;
        error_ = EIO;  // shorter than its size said: changed under us
        return false;
      }
      size_ = end_;  // the pipe has ended
      return false;
    }
    end_ += static_cast<size_t>(got);
  }
  return true;
}

uint64_t FilePrefixReader::BytesAfter(uint64_t limit) {
  if (size_) return *size_ - pos_;
  uint64_t after = end_ - pos_;
  std::vector<uint8_t> drop(kDropBlockBytes);
  while (after <= limit && error_ == 0) {
    const ssize_t got = ::read(fd_, drop.data(), drop.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    if (got <= 0) break;
    after += static_cast<uint64_t>(got);
  }
  return std::min(after, limit + 1);
}
