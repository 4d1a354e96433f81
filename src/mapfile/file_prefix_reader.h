// A file's bytes read into memory only as far as a walk over them asks, and
// kept there: a map is read as far as its counts reach, never beyond, so a huge
// file or an endless device costs what its map needs. Reads regular files,
// pipes and devices alike; with the ByteReader's field access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "mapfile/byte_cursor.h"
#include "mapfile/file_io.h"

class FilePrefixReader {
 public:
  static constexpr size_t kChunkBytes = 8 << 20;  // the most read at a time

  // chunkBytes: the most read at a time (tests use tiny ones).
  explicit FilePrefixReader(size_t chunkBytes = kChunkBytes);
  ~FilePrefixReader();
  FilePrefixReader(const FilePrefixReader&) = delete;
  FilePrefixReader& operator=(const FilePrefixReader&) = delete;

  // Returns 0 or the errno value.
  int Open(const std::string& path);
  // The same for a descriptor open for reading, which the reader then owns
  // (a pipe opened twice would lose what its writer wrote to the first).
  int Open(int fd);

  size_t Position() const { return pos_; }
  // Bytes left: known for a regular file, and for a pipe once it has ended;
  // before that, those read so far (a lower bound).
  size_t Left() const { return (size_ ? *size_ : end_) - pos_; }
  bool SizeKnown() const { return size_.has_value(); }
  // Whether n more bytes are in the file; if so, they are read and ready.
  // False also when a read fails (see error()).
  bool Has(size_t n) {
    if (end_ - pos_ >= n) return true;
    return ReadUpTo(pos_ + n);
  }
  std::span<const uint8_t> Peek(size_t n) {
    Has(n);
    return {buffer_.data() + pos_, std::min(n, end_ - pos_)};
  }
  // The errno value of a failed read, EIO when a regular file ended before its
  // size said; else 0.
  int error() const { return error_; }

  // Callers check Has() for the whole fixed part first; these do not check again.
  int32_t I32() {
    const uint32_t v = LittleEndianU32(buffer_.data() + pos_);
    pos_ += 4;
    return static_cast<int32_t>(v);
  }
  void Skip(size_t n) { pos_ += n; }
  void Prefetch(size_t ahead) const { __builtin_prefetch(buffer_.data() + pos_ + ahead); }

  // Every byte read so far, from the file's start: the whole of what a walk
  // has passed over, and possibly some beyond it.
  std::span<const uint8_t> ReadSoFar() const { return {buffer_.data(), end_}; }

  // The bytes after the position, up to limit + 1: a regular file's are known
  // from its size, a pipe's are read (and dropped) until it ends or passes limit.
  uint64_t BytesAfter(uint64_t limit);

 private:
  bool ReadUpTo(size_t wanted);
  bool Reserve(size_t bytes);

  int fd_ = -1;
  std::optional<size_t> size_;  // a regular file's from the start, a pipe's once it ended
  size_t chunkBytes_;
  LargeBuffer buffer_;
  size_t end_ = 0;  // bytes read: buffer_[0, end_)
  size_t pos_ = 0;
  int error_ = 0;
};
