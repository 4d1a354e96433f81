#include "mapfile/chunked_file_output.h"

#include <algorithm>

#include "mapfile/file_io.h"

uint8_t* ChunkedFileOutput::Room(size_t n) {
  if (used_ + n > buffer_.size()) {
    // Grown up to a chunk as the text comes: a small image takes little memory.
    if (buffer_.size() < kChunkBytes) {
      buffer_.resize(std::min(kChunkBytes, std::max(2 * buffer_.size(), used_ + n)));
    }
    if (used_ + n > buffer_.size()) Flush();
    if (n > buffer_.size()) buffer_.resize(n);  // a name longer than a chunk
  }
  uint8_t* room = buffer_.data() + used_;
  used_ += n;
  return room;
}

int ChunkedFileOutput::Finish() {
  Flush();
  return error_;
}

void ChunkedFileOutput::Flush() {
  if (error_ == 0) error_ = WriteAllAt(fd_, {buffer_.data(), used_}, offset_);
  offset_ += off_t(used_);
  used_ = 0;  // after a failure the rest is encoded but no longer written
}
