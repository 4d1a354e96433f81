/*
 * Builds the level's JSON text with one record per line. Each record's fields are collected as
 * names and finished value texts, joined into a line, and the lines are gathered into one array
 * per section inside a single outer object. Values become JSON text while being collected, so the
 * later steps only join strings and escape nothing.
 */
#include "mapjson/record_lines.h"

#include "mapfile/map_records.h"
#include "mapjson/json_text.h"
#include "mapjson/map_json.h"

namespace {

// The name's object forms span lines in a dump; here they are joined up (a
// JSON string holds no raw line break, so only layout is taken out).
std::string OnOneLine(std::string text) {
  // Drops each line break with the spaces that indent the next line; other spaces stay.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      out += text[i];
      continue;
    }
    while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return out;
}

template <class Record>
void AppendSection(std::string& out, const char* name, const std::vector<Record>& records,
                   bool last) {
  out += std::string("\"") + name + "\": [";
  for (size_t i = 0; i < records.size(); ++i) {
    // The separator goes before each record, so none trails the last; an empty section still
    // closes properly as "[", a line break and "]".
    out += i == 0 ? "\n" : ",\n";
    out += RecordLine(FieldTexts(records[i]));
  }
  // The last section also closes the brace that DumpMapJsonLines opens.
  out += last ? "\n]}\n" : "\n],\n";
}

}  // namespace

void FieldTextList::Float(const char* name, float v) { fields.push_back({name, FloatJsonText(v)}); }
void FieldTextList::Int(const char* name, int32_t v) {
  fields.push_back({name, std::to_string(v)});
}
void FieldTextList::Flag(const char* name, bool v) {
  fields.push_back({name, v ? "true" : "false"});
}
void FieldTextList::Name(const char* name, const SpriteName& v) {
  fields.push_back({name, OnOneLine(FileNameJsonText(v.str()))});
}

// No fields give "{}".
std::string RecordLine(const std::vector<FieldText>& fields) {
  std::string line = "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ", ";
    line += std::string("\"") + fields[i].name + "\": " + fields[i].value;
  }
  return line + "}";
}

std::string DumpMapJsonLines(const MapContents& contents) {
  std::string out = "{";
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    AppendSection(out, RecordKind<Record>::kSection, RecordsOf<Record>(contents),
                  RecordIndex<Record>() + 1 == kRecordKindCount);
  });
  return out;
}
