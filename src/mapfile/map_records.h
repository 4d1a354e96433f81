// What the map file and its JSON form read off each kind's stored fields
// (VisitFields in the kind's own header; level/stored_fields.h): the sections'
// names, and the sizes of a record in the file.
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

// Bytes of a record without its name's bytes, counted from its field list.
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
