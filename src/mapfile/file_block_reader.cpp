#include "mapfile/file_block_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileBlockReader::FileBlockReader(size_t blockBytes)
    : blockBytes_(std::max<size_t>(blockBytes, 1)),
      readyBytes_(std::max(blockBytes_, kLargestFixedRead)) {}

FileBlockReader::~FileBlockReader() {
  if (fd_ >= 0) ::close(fd_);
}

int FileBlockReader::Open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errno;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  sized_ = S_ISREG(info.st_mode);
  size_ = sized_ ? static_cast<size_t>(info.st_size) : 0;
  if (sized_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return 0;
}

bool FileBlockReader::Fill(size_t n) {
  // The few bytes left of the last block move to the front, so a field that
  // straddles two blocks is read from one place.
  const size_t ready = Ready();
  if (at_ > 0 && ready > 0) std::memmove(buffer_.data(), Here(), ready);
  at_ = 0;
  end_ = ready;
  if (buffer_.size() < std::max(n, blockBytes_)) buffer_.resize(std::max(n, blockBytes_));
  while (end_ < n) {
    const size_t wanted = std::min({blockBytes_, buffer_.size() - end_, size_ - pos_ - end_});
    const ssize_t got = ::read(fd_, buffer_.data() + end_, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error_ = got < 0 ? errno : EIO;  // shorter than its size said: changed under us
      return false;
    }
    end_ += static_cast<size_t>(got);
  }
  return true;
}

void FileBlockReader::SkipBeyondReady(size_t n) {
  const size_t beyond = n - Ready();
  at_ = end_ = 0;
  pos_ += n;
  if (::lseek(fd_, static_cast<off_t>(beyond), SEEK_CUR) < 0) error_ = errno;
}
