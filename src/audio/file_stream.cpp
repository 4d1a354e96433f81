#include "audio/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Opens a regular file read-only; a folder opens on POSIX too, so it is refused here.
int OpenRegularFile(const std::string& name) {
  const int handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return -1;
  struct stat info {};
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(handle);
    return -1;
  }
  return handle;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName) : handle_(OpenRegularFile(fileName)) {}

TFileStream::~TFileStream() {
  if (IsOpen()) {
    ::close(handle_);
    handle_ = kNoFile;
  }
}

int32_t TFileStream::Seek(int32_t position) {
  if (!IsOpen()) return -1;
  return static_cast<int32_t>(::lseek(handle_, position, SEEK_SET));
}

bool TFileStream::IsOpen() const { return handle_ != kNoFile; }

int32_t TFileStream::Read(void* buffer, int32_t count) {
  if (!IsOpen() || count <= 0) return 0;
  // A plain file delivers what it has in one call; the loop only covers interruptions
  // and short reads so the caller gets every byte up to the end.
  auto* out = static_cast<char*>(buffer);
  int32_t total = 0;
  while (total < count) {
    const ssize_t got = ::read(handle_, out + total, static_cast<size_t>(count - total));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<int32_t>(got);
  }
  return total;
}

int32_t TFileStream::Size() const {
  struct stat info {};
  if (!IsOpen() || ::fstat(handle_, &info) != 0) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(info.st_size));  // low 32 bits
}

int32_t TFileStream::Position() const {
  if (!IsOpen()) return -1;
  return static_cast<int32_t>(::lseek(handle_, 0, SEEK_CUR));
}

bool FileExists(const std::string& name) {
  const int handle = OpenRegularFile(name);
  if (handle < 0) return false;
  ::close(handle);
  return true;
}
