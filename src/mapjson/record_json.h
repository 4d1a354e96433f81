// One record's JSON and the rules that read it, shared by the general reader
// (map_json.h) and the fast one (fast_level_reader.h), which hands a record it
// does not take as written to these same rules: so the two agree on every
// record and every message. Values are as stored (Row and Slot included);
// FileName is a JSON string when its bytes are valid UTF-8, otherwise
// {"cp1251": text} or {"bytes": chars}, one character U+0000..U+00FF per byte.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "mapfile/map_file.h"
#include "mapfile/map_records.h"

using MapJson = nlohmann::ordered_json;

// The level's sections in file order, under their JSON keys.
inline constexpr const auto& kMapJsonSections = kMapSectionNames;
inline constexpr int kMapJsonSectionCount = kMapSectionCount;
// The two forms of a name that is no UTF-8: {"cp1251": text}, {"bytes": chars}.
inline constexpr const char* kCp1251NameKey = "cp1251";
inline constexpr const char* kBytesNameKey = "bytes";
// Row and Slot may be left out of a record: they read as kRowSlotLeftOut
// (mapfile/row_slots.h), which no given value may be.
inline bool IsRowOrSlot(std::string_view name) { return name == "Row" || name == "Slot"; }
// A record as messages name it: "guns[3]".
std::string MapJsonRecordPath(int section, size_t index);

// A JSON text that is not a level; the message names the record and field.
struct MapJsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Throws MapJsonError "where: what".
[[noreturn]] void FailAt(const std::string& where, const std::string& what);

// One record's JSON, built from the parser's events while it is open: pack holds
// one record as a tree at a time, never the whole level.
class RecordTree {
 public:
  bool Open() const { return !open_.empty(); }
  // where: how messages name the record, when this object is the record itself.
  void StartObject(const std::string& where = {}) { Open(MapJson::object(), where); }
  void StartArray() { Open(MapJson::array(), {}); }
  void Key(std::string& name) { key_ = std::move(name); }
  void Value(MapJson value) { Put(std::move(value)); }
  // True when this closed the record itself.
  bool Close() {
    open_.pop_back();
    return open_.empty();
  }
  MapJson& Record() { return root_; }

 private:
  struct OpenContainer {
    MapJson* json;
    std::string where;
  };

  MapJson& Put(MapJson value);
  void Open(MapJson container, const std::string& where);

  MapJson root_;
  std::vector<OpenContainer> open_;  // the record, then each container open inside it
  std::string key_;
};

// The parser's events for a JSON text read into records: every value, whatever
// its type, goes to Reader::Value(MapJson-constructible); an unparsable text
// throws MapJsonError. The reader gives the containers' events.
template <class Reader>
class JsonValueEvents : public nlohmann::json_sax<MapJson> {
 public:
  using json_sax::binary_t, json_sax::number_float_t, json_sax::number_integer_t,
      json_sax::number_unsigned_t, json_sax::string_t;

  bool null() override { return Self().Value(nullptr); }
  bool boolean(bool value) override { return Self().Value(value); }
  bool number_integer(number_integer_t value) override { return Self().Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Self().Value(value); }
  bool number_float(number_float_t value, const string_t&) override { return Self().Value(value); }
  bool string(string_t& value) override { return Self().Value(std::move(value)); }
  bool binary(binary_t& value) override { return Self().Value(MapJson::binary(std::move(value))); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw MapJsonError(std::string("not valid JSON: ") + e.what());
  }

 private:
  Reader& Self() { return static_cast<Reader&>(*this); }
};

// One record's text (an object) as the tree the general reader builds of it:
// a key given twice in one object is refused, not taken at its later value.
// Throws MapJsonError naming where.
MapJson RecordJsonFromText(const char* begin, const char* end, const std::string& where);

// Throws MapJsonError at where when the object has a field not among names
// (a misspelt field would otherwise be dropped silently), or is no object.
void RejectUnknownFields(const MapJson& object, const std::vector<const char*>& names,
                         const std::string& where);

// A record's field names in file order.
struct FieldNameList {
  std::vector<const char*> names;
  void Float(const char* name, float) { names.push_back(name); }
  void Int(const char* name, int32_t) { names.push_back(name); }
  void Flag(const char* name, bool) { names.push_back(name); }
  void Name(const char* name, const SpriteName&) { names.push_back(name); }
};
template <class Record>
const std::vector<const char*>& FieldNamesOf() {
  static const std::vector<const char*> names = [] {
    const Record record{};
    FieldNameList list;
    VisitFields(record, list);
    return list.names;
  }();
  return names;
}

// Reads each field of a record from its JSON object by the field's name.
struct JsonFieldReader {
  const MapJson& record;
  const std::string& where;
  void Float(const char* name, float& v);
  void Int(const char* name, int32_t& v);
  void Flag(const char* name, bool& v);
  void Name(const char* name, SpriteName& v);
};

// One record's JSON checked and read as the general reader reads it; throws
// MapJsonError naming where.
template <class Record>
void RecordFromJson(const MapJson& json, const std::string& where, Record& out) {
  RejectUnknownFields(json, FieldNamesOf<Record>(), where);
  JsonFieldReader fields{json, where};
  VisitFields(out, fields);
}

// The float and name rules, exposed for tests.
float FloatFromJson(const MapJson& value, const std::string& where);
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
