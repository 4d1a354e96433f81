// JSON form of a map file's records, for version control and build pipelines.
// Each record is an object with the field names of the record lists
// (mapfile/map_records.h), values as stored (Row and Slot included); the float
// and string rules are in json_text.h. FileName is a JSON string when its bytes
// are valid UTF-8, otherwise an object {"bytes": "..."} whose string holds one
// character U+0000..U+00FF per byte. The two forms cannot be confused.
#pragma once

#include <cmath>
#include <cstdio>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "json_text.h"
#include "mapfile/map_file.h"
#include "mapfile/map_parse.h"

using MapJson = nlohmann::ordered_json;

// The level's sections in file order, under their JSON keys.
inline constexpr const char* kMapJsonSections[] = {"sprites", "generators", "guns"};
inline constexpr int kMapJsonSectionCount = 3;
// The two forms of a name that is no UTF-8: {"cp1251": text}, {"bytes": chars}.
inline constexpr const char* kCp1251NameKey = "cp1251";
inline constexpr const char* kBytesNameKey = "bytes";
// A record as messages name it: "guns[3]".
std::string MapJsonRecordPath(int section, size_t index);

// A JSON text that is not a level; the message names the record and field.
struct MapJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the level's JSON text record by record as the reader hands them over;
// the text goes to out in pieces (to a string only, when out is null).
class MapJsonWriter : public MapRecordSink {
 public:
  explicit MapJsonWriter(std::FILE* out);
  // Defined beside Write, so an optimised build need not see its body here.
  void Sprite(TXObject& sprite) override;
  void Generator(const TGenerator& generator) override;
  void Gun(const TGun& gun) override;
  // Closes the text (also after a damaged file's last complete record);
  // false when writing failed.
  bool Finish();
  // The whole text when out is null; otherwise what is not yet written.
  std::string_view text() const { return {buffer_.get(), used_}; }

 private:
  template <class Record>
  void Write(const Record& record);
  void EnterSection(int section);
  // The cursor, with at least room bytes free after it; written text is
  // handed over with Advance.
  char* Reserve(size_t room) {
    if (capacity_ - used_ < room) MakeRoom(room);
    return buffer_.get() + used_;
  }
  void MakeRoom(size_t room);
  void Advance(char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }
  void Append(std::string_view text) { Advance(WriteRaw(Reserve(text.size()), text)); }
  void Flush();

  std::FILE* out_;
  // Text is put straight into this buffer: a record at a time, each after a
  // single check for room, no string growing a character at a time.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  JsonFloatMemo floats_;
  int section_ = -1;  // index of the open section's array
  bool sectionEmpty_ = true;
  bool failed_ = false;
};

// The JSON text dump prints (ASCII only, ends with a newline).
std::string DumpMapJson(const MapContents& contents);
// Parses the level's JSON; throws MapJsonError for bad JSON or records. The
// text is read straight off its blocks (fast_level_reader.h) where it can be;
// anything else, and every error, goes through ParseMapJsonByTrees, so the
// results and messages are always its own. A stream is then read again from
// where it started, so one that cannot seek goes to ParseMapJsonByTrees alone.
MapContents ParseMapJson(const std::string& text);
MapContents ParseMapJson(std::istream& in);
// The general reader: every record built as a small JSON tree from the
// parser's events, then checked (only one record is held at a time).
MapContents ParseMapJsonByTrees(const std::string& text);
MapContents ParseMapJsonByTrees(std::istream& in);

// One record's text (an object) as the tree ParseMapJsonByTrees builds of it:
// a key given twice in one object is refused, not taken at its later value.
// Throws MapJsonError naming where.
MapJson RecordJsonFromText(const char* begin, const char* end, const std::string& where);

// One record's JSON checked and read as ParseMapJsonByTrees reads it; throws
// MapJsonError naming where.
void RecordFromJson(const MapJson& json, const std::string& where, TXObject& out);
void RecordFromJson(const MapJson& json, const std::string& where, TGenerator& out);
void RecordFromJson(const MapJson& json, const std::string& where, TGun& out);

// The float and name rules, exposed for tests.
float FloatFromJson(const MapJson& value, const std::string& where);
std::string FileNameJsonText(const std::string& bytes);
std::string FileNameFromJson(const MapJson& value, const std::string& where);

// The same rules on values already taken from the text; nothing where the
// rule refuses the value.
// A JSON number as the JSON parser gives it, narrowed to a single; nothing
// from 2^128 on, outside the single range.
inline std::optional<float> SingleFromJsonNumber(double value) {
  if (std::fabs(value) >= 0x1p128) return std::nullopt;
  return static_cast<float>(value);
}
// "inf", "-inf", "nan", "-nan", "nan(0xXXXXXXXX)".
std::optional<float> SingleFromJsonString(std::string_view text);
// The text of a {"bytes": ...} name (UTF-8) to its bytes, one per character.
std::optional<std::string> BytesFromByteChars(std::string_view utf8);
