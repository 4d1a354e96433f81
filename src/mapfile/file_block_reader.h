// A regular file's bytes read block by block into one small buffer, with the
// ByteReader's field access: a walk over a big level then runs on bytes still
// in the processor's cache, instead of waiting on each page of a mapping.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mapfile/byte_cursor.h"

class FileBlockReader {
 public:
  static constexpr size_t kBlockBytes = 256 << 10;  // fits the second-level cache
  // Has() always makes this much ready: more than any record's fixed part.
  static constexpr size_t kLargestFixedRead = 64;

  // blockBytes: the most read at a time (tests use tiny ones).
  explicit FileBlockReader(size_t blockBytes = kBlockBytes);
  ~FileBlockReader();
  FileBlockReader(const FileBlockReader&) = delete;
  FileBlockReader& operator=(const FileBlockReader&) = delete;

  // Returns 0 or the errno value. A file of no known size (a pipe, a device)
  // opens but is not sized(), and is left to be read whole.
  int Open(const std::string& path);
  bool sized() const { return sized_; }
  int fd() const { return fd_; }

  size_t Left() const { return size_ - pos_; }
  bool SizeKnown() const { return true; }  // only a sized file is read so
  uint64_t BytesAfter(uint64_t) const { return Left(); }
  size_t Position() const { return pos_; }
  // Whether n more bytes are in the file; if so, the first of them (all of a
  // fixed part, up to a block of a name) are made ready to read. False also
  // when a read fails (see error()).
  bool Has(size_t n) {
    if (error_ != 0 || Left() < n) return false;
    const size_t wanted = std::min(n, readyBytes_);
    return Ready() >= wanted || Fill(wanted);
  }
  // Up to n bytes (at most kLargestFixedRead) from the position on, made ready
  // and not consumed; fewer when the file ends or a read fails.
  std::span<const uint8_t> Peek(size_t n) {
    const size_t wanted = std::min({n, Left(), kLargestFixedRead});
    Has(wanted);
    return {Here(), std::min(wanted, Ready())};
  }
  // The errno value of a failed read, EIO when the file ended early; else 0.
  int error() const { return error_; }

  // Callers check Has() for the whole fixed part first; these do not check again.
  int32_t I32() {
    const uint32_t v = LittleEndianU32(Here());
    Advance(4);
    return static_cast<int32_t>(v);
  }
  // Past n bytes, which need not be ready: the rest of a long name is skipped
  // in the file.
  void Skip(size_t n) {
    if (n <= Ready()) {
      Advance(n);
    } else {
      SkipBeyondReady(n);
    }
  }
  void Prefetch(size_t) const {}  // the block is in the cache already

 private:
  size_t Ready() const { return end_ - at_; }
  const uint8_t* Here() const { return buffer_.data() + at_; }
  void Advance(size_t n) {
    at_ += n;
    pos_ += n;
  }
  void SkipBeyondReady(size_t n);
  // Reads until n bytes are ready; false (and error_ set) when it cannot.
  bool Fill(size_t n);

  int fd_ = -1;
  bool sized_ = false;
  size_t size_ = 0;
  size_t blockBytes_;
  size_t readyBytes_;
  std::vector<uint8_t> buffer_;
  size_t at_ = 0, end_ = 0;  // the ready bytes: buffer_[at_, end_)
  size_t pos_ = 0;           // in the file
  int error_ = 0;
};
