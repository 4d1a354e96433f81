// JSON form of a map file's records, for version control and build pipelines.
// Each record is an object with the field names of the record lists
// (mapfile/map_records.h), values as stored (Row and Slot included); the float
// and string rules are in json_text.h. FileName is a JSON string when its bytes
// are valid UTF-8, otherwise an object {"bytes": "..."} whose string holds one
// character U+0000..U+00FF per byte. The two forms cannot be confused.
#pragma once

#include <cstdio>
#include <istream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "mapfile/map_file.h"
#include "mapfile/map_parse.h"

using MapJson = nlohmann::ordered_json;

// A JSON text that is not a level; the message names the record and field.
struct MapJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the level's JSON text record by record as the reader hands them over;
// the text goes to out in pieces (to a string only, when out is null).
class MapJsonWriter : public MapRecordSink {
 public:
  explicit MapJsonWriter(std::FILE* out) : out_(out) {}
  void Sprite(TXObject& sprite) override;
  void Generator(const TGenerator& generator) override;
  void Gun(const TGun& gun) override;
  // Closes the text (also after a damaged file's last complete record);
  // false when writing failed.
  bool Finish();
  const std::string& text() const { return text_; }

 private:
  template <class Record>
  void Write(const Record& record);
  void EnterSection(int section);
  void FlushIfFull();

  std::FILE* out_;
  std::string text_;
  int section_ = -1;  // index of the open section's array
  bool sectionEmpty_ = true;
  bool failed_ = false;
};

// The JSON text dump prints (ASCII only, ends with a newline).
std::string DumpMapJson(const MapContents& contents);
// Parses the level's JSON record by record (only one record is held as a JSON
// tree at a time); throws MapJsonError for bad JSON or records.
MapContents ParseMapJson(const std::string& text);
MapContents ParseMapJson(std::istream& in);

// The float and name rules, exposed for tests.
float FloatFromJson(const MapJson& value, const std::string& where);
std::string FileNameJsonText(const std::string& bytes);
std::string FileNameFromJson(const MapJson& value, const std::string& where);
