// JSON form of a map file's records, for version control and build pipelines:
// the writer, and the reader that takes any text (the fast reader first, the
// general one where it declines). Each record is an object with the field
// names of the record lists (level/stored_fields.h); the float and string
// rules of the text are in json_text.h, the record rules in record_json.h.
#pragma once

#include <cstdio>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "mapfile/map_file.h"
#include "mapfile/map_parse.h"
#include "mapjson/json_text.h"
#include "mapjson/record_json.h"

// Writes the level's JSON text record by record as the reader hands them over;
// the text goes to out in pieces (to a string only, when out is null).
class MapJsonWriter : public MapRecordSinkOver<MapJsonWriter> {
 public:
  explicit MapJsonWriter(std::FILE* out);
  // Made for every kind beside its body, so an optimised build need not see
  // it here.
  template <class Record>
  void TakeRecord(const Record& record);
  // Closes the text (also after a damaged file's last complete record);
  // false when writing failed.
  bool Finish();
  // The whole text when out is null; otherwise what is not yet written.
  std::string_view text() const { return {buffer_.get(), used_}; }

 private:
  void EnterSection(int section);
  // The cursor, with at least room bytes free after it; written text is
  // handed over with Advance.
  char* Room(size_t room) {
    if (capacity_ - used_ < room) MakeRoom(room);
    return buffer_.get() + used_;
  }
  void MakeRoom(size_t room);
  void Advance(char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }
  void Append(std::string_view text) { Advance(WriteRaw(Room(text.size()), text)); }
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

// The JSON text of a name in the form dump writes it.
std::string FileNameJsonText(const std::string& bytes);
