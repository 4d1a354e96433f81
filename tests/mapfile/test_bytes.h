// Building map files byte by byte in tests, so every fixture reads as the
// layout it checks.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

class Bytes {
 public:
  Bytes& I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) data_.push_back(static_cast<uint8_t>(u >> shift));
    return *this;
  }
  Bytes& F32(float v) { return I32(std::bit_cast<int32_t>(v)); }
  Bytes& U8(uint8_t v) {
    data_.push_back(v);
    return *this;
  }
  Bytes& Text(const std::string& s) {
    data_.insert(data_.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Append(const std::vector<uint8_t>& more) {
    data_.insert(data_.end(), more.begin(), more.end());
    return *this;
  }
  Bytes& Cut(size_t n) {  // drops the last n bytes
    data_.resize(data_.size() - n);
    return *this;
  }
  const std::vector<uint8_t>& data() const { return data_; }
  size_t size() const { return data_.size(); }

 private:
  std::vector<uint8_t> data_;
};

// A sprite record: 12 singles, Row, Slot, name length, name bytes.
inline Bytes& SpriteRecord(Bytes& b, float x, float y, const std::string& name, int32_t row = 0,
                           int32_t slot = 0) {
  b.F32(x).F32(y).F32(0);                               // X, Y, Z
  b.F32(0).F32(0).F32(0);                               // TargetX, TargetY, TargetZ
  b.F32(0).F32(45).F32(90);                             // Speed, Angle, Spin
  b.F32(1).F32(0.5f).F32(0.5f);                         // Aspect, Width, Height
  b.I32(row).I32(slot);                                 // Row, Slot
  b.I32(static_cast<int32_t>(name.size())).Text(name);  // L, FileName
  return b;
}

// A generator record: 3 singles, RandomX byte, Kind, Variant, Frequency, Quantity, Row, Slot.
inline Bytes& GeneratorRecord(Bytes& b, float y, uint8_t randomX = 1) {
  b.F32(0.25f).F32(y).F32(0);  // X, Y, Z
  b.U8(randomX);               // RandomX
  b.I32(1).I32(4);             // Kind, Variant
  b.I32(3).I32(12);            // Frequency, Quantity
  b.I32(0).I32(0);             // Row, Slot
  return b;
}

// A gun record: 3 singles, Version, Width, Height, Row, Slot.
inline Bytes& GunRecord(Bytes& b, float y, int32_t version = 2) {
  b.F32(-0.5f).F32(y).F32(0);  // X, Y, Z
  b.I32(version);              // Version
  b.F32(0.2f).F32(0.3f);       // Width, Height
  b.I32(0).I32(0);             // Row, Slot
  return b;
}
