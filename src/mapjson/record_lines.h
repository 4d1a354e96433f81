// A record's fields as the JSON text dump writes them, and the level with one
// record per line: what `dump --lines`, `diff` and `merge` show, so a changed
// object is one changed line under version control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_file.h"

// One field: its name and its value's JSON text (on one line).
struct FieldText {
  const char* name;
  std::string value;
  bool operator==(const FieldText& o) const {
    return std::string_view(name) == o.name && value == o.value;
  }
};

std::vector<FieldText> FieldTexts(const TXObject& record);
std::vector<FieldText> FieldTexts(const TGenerator& record);
std::vector<FieldText> FieldTexts(const TGun& record);

// {"X": 0.1, "Y": 2, ...}
std::string RecordLine(const std::vector<FieldText>& fields);

// The level's JSON, each record on a line of its own; pack reads it as any dump.
std::string DumpMapJsonLines(const MapContents& contents);
