// Building map files byte by byte in tests, so every fixture reads as the
// layout it checks.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "mapfile/map_records.h"
#include "support/level_records.h"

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
  Bytes& Set(size_t at, uint8_t v) {
    data_.at(at) = v;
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

// Appends the record's stored fields in file order.
template <class Record>
Bytes& AppendRecord(Bytes& b, const Record& record) {
  struct FieldBytes {
    Bytes& b;
    void Float(const char*, float v) { b.F32(v); }
    void Int(const char*, int32_t v) { b.I32(v); }
    void Flag(const char*, bool v) { b.U8(v ? 1 : 0); }
    void Name(const char*, const SpriteName& v) {
      b.I32(static_cast<int32_t>(v.size())).Text(v.str());
    }
  } fields{b};
  VisitFields(record, fields);
  return b;
}

// A sprite record: Angle 45, Spin 90, Aspect 1, Width and Height 0.5.
inline Bytes& SpriteRecord(Bytes& b, float x, float y, const std::string& name, int32_t row = 0,
                           int32_t slot = 0) {
  TXObject s = SizedSpriteAt(x, y, 0.5f, 0.5f, name);
  s.Angle = 45;
  s.Spin = 90;
  s.Row = row;
  s.Slot = slot;
  return AppendRecord(b, s);
}

// A generator record: X 0.25, Kind 1, Variant 4, Frequency 3, Quantity 12;
// randomX is the stored byte (any non-zero byte reads as on).
inline Bytes& GeneratorRecord(Bytes& b, float y, uint8_t randomX = 1) {
  TGenerator g;
  g.X = 0.25f;
  g.Y = y;
  g.Kind = 1;
  g.Variant = 4;
  g.Frequency = 3;
  g.Quantity = 12;
  const size_t start = b.size();
  AppendRecord(b, g);
  b.Set(start + 12, randomX);  // after X, Y, Z
  return b;
}

// A gun record: X -0.5, Width 0.2, Height 0.3.
inline Bytes& GunRecord(Bytes& b, float y, int32_t version = 2) {
  TGun g;
  g.X = -0.5f;
  g.Y = y;
  g.Version = version;
  g.Width = 0.2f;
  g.Height = 0.3f;
  return AppendRecord(b, g);
}
