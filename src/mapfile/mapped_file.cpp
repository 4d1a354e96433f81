/*
 * Gives a file's bytes as one span: a regular, non-empty file is mapped whole, anything else is
 * read through stream_ as far as a counting walk goes.
 */
#include "mapfile/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "mapfile/map_parse.h"

MappedFile::~MappedFile() {
  if (mapping_ != nullptr) ::munmap(mapping_, size_);
}

int MappedFile::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    void* mapping =
        ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping != MAP_FAILED) {
      ::close(fd);
      // The mapping outlives its descriptor, closed above.
      mapping_ = mapping;
      size_ = static_cast<size_t>(info.st_size);
      ::madvise(mapping_, size_, MADV_SEQUENTIAL);
      return 0;
    }
  }
  // Also reached when fstat or mmap fails.
  if (const int error = stream_.Open(fd)) return error;
  MapRecordCounts counts;  // the walk reads the bytes; the reader of span() judges them
  CountMapRecords(stream_, path, counts);
  // A damaged map does not fail Open: the count's report is dropped.
  return stream_.error();
}

std::span<const uint8_t> MappedFile::span() const {
  if (mapping_ != nullptr) return {static_cast<const uint8_t*>(mapping_), size_};
  return stream_.ReadSoFar();
}
