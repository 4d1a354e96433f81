// A record's fields as the JSON text dump writes them, and the level with one
// record per line: what `dump --lines`, `diff` and `merge` show, so a changed
// object is one changed line under version control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapfile/map_file.h"
#include "mapfile/map_records.h"

// One field: its name and its value's JSON text (on one line).
struct FieldText {
  const char* name;
  std::string value;
  bool operator==(const FieldText& o) const {
    return std::string_view(name) == o.name && value == o.value;
  }
};

// Collects a record's fields as FieldTexts (a visitor of level/stored_fields.h).
struct FieldTextList {
  std::vector<FieldText> fields;
  void Float(const char* name, float v);
  void Int(const char* name, int32_t v);
  void Flag(const char* name, bool v);
  void Name(const char* name, const SpriteName& v);
};

// Every field of the record, in file order, under its name in the field list.
template <class Record>
std::vector<FieldText> FieldTexts(const Record& record) {
  FieldTextList list;
  VisitFields(record, list);
  return std::move(list.fields);
}

// {"X": 0.1, "Y": 2, ...}
std::string RecordLine(const std::vector<FieldText>& fields);

// The level's JSON, each record on a line of its own; pack reads it as any dump.
std::string DumpMapJsonLines(const MapContents& contents);
