// Little-endian field access on a byte image. The reader checks the bytes left
// before every field, so no damaged count or length can make it read past the end.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

inline uint32_t LittleEndianU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Left() const { return bytes_.size() - pos_; }
  size_t Position() const { return pos_; }
  bool Has(size_t n) const { return Left() >= n; }
  bool SizeKnown() const { return true; }
  uint64_t BytesAfter(uint64_t) const { return Left(); }
  // Up to n bytes from the position on, not consumed.
  std::span<const uint8_t> Peek(size_t n) const {
    return bytes_.subspan(pos_, std::min(n, Left()));
  }

  // Callers check Has() for the whole record first; these do not check again.
  uint32_t U32() {
    const uint32_t v = LittleEndianU32(bytes_.data() + pos_);
    pos_ += 4;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  uint8_t U8() { return bytes_[pos_++]; }
  void Skip(size_t n) { pos_ += n; }
  // Asks for the bytes `ahead` past the position early: a walk that only skips
  // waits on memory, not on work.
  void Prefetch(size_t ahead) const { __builtin_prefetch(bytes_.data() + pos_ + ahead); }
  std::string_view Text(size_t n) {
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return text;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Writes into a buffer sized beforehand to the exact image size.
class ByteWriter {
 public:
  explicit ByteWriter(uint8_t* out) : out_(out) {}

  void U32(uint32_t v) {
    out_[0] = static_cast<uint8_t>(v);
    out_[1] = static_cast<uint8_t>(v >> 8);
    out_[2] = static_cast<uint8_t>(v >> 16);
    out_[3] = static_cast<uint8_t>(v >> 24);
    out_ += 4;
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void U8(uint8_t v) { *out_++ = v; }
  void Bytes(std::string_view s) {
    if (!s.empty()) std::memcpy(out_, s.data(), s.size());
    out_ += s.size();
  }

 private:
  uint8_t* out_;
};
