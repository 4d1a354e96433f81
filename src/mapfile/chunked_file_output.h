// The encoder's output into a file: a small buffer written out whenever it
// fills, so a large level is never held twice in memory.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mapfile/map_encode.h"

class ChunkedFileOutput : public MapByteOutput {
 public:
  static constexpr size_t kChunkBytes = 1 << 20;
  // Writes from offset on, without moving the file position: two outputs may
  // fill two parts of one file at once.
  explicit ChunkedFileOutput(int fd, off_t offset = 0) : fd_(fd), offset_(offset) {}

  uint8_t* Room(size_t n) override;
  // Writes what is left; returns 0 or the first errno value met.
  int Finish();

 private:
  void Flush();

  int fd_;
  off_t offset_;  // where the buffer's bytes go
  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
  int error_ = 0;
};
