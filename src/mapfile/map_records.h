// The stored fields of each record type, in file order, under the names the
// JSON form uses. The reader, the writer, the JSON tool and the tests' byte
// builder all walk these lists, so a field is added in one place.
//
// A visitor has one member per kind of field, each taking the field's name and
// a reference to it (const when the record is):
//   Float(name, f)  a single, 4 bytes
//   Int(name, i)    a signed 32-bit integer, 4 bytes
//   Flag(name, b)   one byte: 1 for true; any non-zero byte reads as true
//   Name(name, s)   a 32-bit length, then that many bytes
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "level/record_kinds.h"

// The sections in file order, one per kind, as messages and the JSON form name them.
inline constexpr const auto& kMapSectionNames = LevelRecordKinds::kSections;
inline constexpr int kMapSectionCount = static_cast<int>(kRecordKindCount);
// A record as messages name it: "guns[3]".
inline std::string MapRecordPath(int section, size_t index) {
  return std::string(kMapSectionNames[section]) + "[" + std::to_string(index) + "]";
}

template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

template <RecordOf<TXObject> R, class Visitor>
constexpr void VisitFields(R& s, Visitor& v) {
  v.Float("X", s.X);
  v.Float("Y", s.Y);
  v.Float("Z", s.Z);
  v.Float("TargetX", s.TargetX);
  v.Float("TargetY", s.TargetY);
  v.Float("TargetZ", s.TargetZ);
  v.Float("Speed", s.Speed);
  v.Float("Angle", s.Angle);
  v.Float("Spin", s.Spin);
  v.Float("Aspect", s.Aspect);
  v.Float("Width", s.Width);
  v.Float("Height", s.Height);
  v.Int("Row", s.Row);
  v.Int("Slot", s.Slot);
  v.Name("FileName", s.FileName);  // last: the only field of varying size
}

template <RecordOf<TGenerator> R, class Visitor>
constexpr void VisitFields(R& g, Visitor& v) {
  v.Float("X", g.X);
  v.Float("Y", g.Y);
  v.Float("Z", g.Z);
  v.Flag("RandomX", g.RandomX);
  v.Int("Kind", g.Kind);
  v.Int("Variant", g.Variant);
  v.Int("Frequency", g.Frequency);
  v.Int("Quantity", g.Quantity);
  v.Int("Row", g.Row);
  v.Int("Slot", g.Slot);
}

// Angle is not stored: it stays zero when read.
template <RecordOf<TGun> R, class Visitor>
constexpr void VisitFields(R& g, Visitor& v) {
  v.Float("X", g.X);
  v.Float("Y", g.Y);
  v.Float("Z", g.Z);
  v.Int("Version", g.Version);
  v.Float("Width", g.Width);
  v.Float("Height", g.Height);
  v.Int("Row", g.Row);
  v.Int("Slot", g.Slot);
}

// Bytes of a record without its name's bytes, counted from the list above.
struct FixedFieldBytes {
  size_t bytes = 0;
  constexpr void Float(const char*, float) { bytes += 4; }
  constexpr void Int(const char*, int32_t) { bytes += 4; }
  constexpr void Flag(const char*, bool) { bytes += 1; }
  constexpr void Name(const char*, const SpriteName&) { bytes += 4; }
};

// Whether a record has a field of varying size (a name).
struct HasNameField {
  bool found = false;
  constexpr void Float(const char*, float) {}
  constexpr void Int(const char*, int32_t) {}
  constexpr void Flag(const char*, bool) {}
  constexpr void Name(const char*, const SpriteName&) { found = true; }
};

template <class Record>
constexpr bool RecordSizeVaries() {
  const Record record{};
  HasNameField finder;
  VisitFields(record, finder);
  return finder.found;
}

// The bytes of a record's names.
struct NameBytes {
  size_t bytes = 0;
  void Float(const char*, float) {}
  void Int(const char*, int32_t) {}
  void Flag(const char*, bool) {}
  void Name(const char*, const SpriteName& name) { bytes += name.size(); }
};

template <class Record>
constexpr size_t FixedRecordBytes() {
  const Record record{};
  FixedFieldBytes counter;
  VisitFields(record, counter);
  return counter.bytes;
}
