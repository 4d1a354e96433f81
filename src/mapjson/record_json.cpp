/*
 * Turns one record's JSON text into a tree and the tree into typed field values, throwing
 * MapJsonError with the path of the value at fault. RecordJsonFromText runs the parser's events
 * through a RecordJsonReader into a RecordTree, which keeps a stack of open containers and their
 * paths. JsonFieldReader then looks fields up by name and passes their values to the int, float
 * and name converters. Helpers that return an optional know no path, so their callers raise the
 * error.
 */
#include "mapjson/record_json.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "mapfile/map_records.h"
#include "mapfile/row_slots.h"
#include "platform/cp1251.h"

namespace {

// The two patterns differ only in the sign bit, which keeps "nan" and "-nan" apart when read.
constexpr uint32_t kQuietNanBits = 0x7FC00000;
constexpr uint32_t kNegativeQuietNanBits = 0xFFC00000;

const MapJson& Field(const MapJson& record, const char* name, const std::string& where) {
  const auto found = record.find(name);
  if (found == record.end()) FailAt(where, std::string("field \"") + name + "\" is missing");
  return *found;
}

// The parser stores non-negative integers as unsigned, so they are checked before any signed
// conversion: 18446744073709551615 taken as int64_t would wrap to -1 and pass the range test. A
// number written as 2.0 is stored as a float and refused.
int32_t IntFromJson(const MapJson& value, const std::string& at) {
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) {
      FailAt(at, "outside the 32-bit integer range");
    }
    return static_cast<int32_t>(value.get<uint64_t>());
  }
  if (!value.is_number_integer()) FailAt(at, "expected an integer");
  const int64_t v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    FailAt(at, "outside the 32-bit integer range");
  }
  return static_cast<int32_t>(v);
}

// One record's text through a RecordTree.
class RecordJsonReader : public JsonValueEvents<RecordJsonReader> {
 public:
  // Only a reference to where is kept, so the string must outlive the reader.
  explicit RecordJsonReader(const std::string& where) : where_(where) {}
  MapJson& Record() { return record_.Record(); }

  bool start_object(std::size_t) override {
    record_.StartObject(where_);
    return true;
  }
  bool key(string_t& name) override {
    record_.Key(name);
    return true;
  }
  bool end_object() override {
    record_.Close();
    return true;
  }
  bool start_array(std::size_t) override {
    // RecordTree needs an object at its root. With nothing open yet, an array or plain value is
    // the whole text, and Put would have no parent to add it to.
    if (!record_.Open()) FailAt(where_, "expected an object");
    record_.StartArray();
    return true;
  }
  bool end_array() override {
    record_.Close();
    return true;
  }

 private:
  // Value is private here, and the base class calls it through its cast to the reader.
  friend class JsonValueEvents<RecordJsonReader>;  // hands every value to Value

  template <class V>
  bool Value(V&& value) {
    if (!record_.Open()) FailAt(where_, "expected an object");
    record_.Value(MapJson(std::forward<V>(value)));
    return true;
  }

  const std::string& where_;
  RecordTree record_;
};

}  // namespace

void FailAt(const std::string& where, const std::string& what) {
  throw MapJsonError(where + ": " + what);
}

// Adds a value to the innermost open container and returns where it now lives. Only that container
// ever grows, so the pointers held in open_ to it and its ancestors stay valid. Needs at least one
// open container.
MapJson& RecordTree::Put(MapJson value) {
  OpenContainer& parent = open_.back();
  if (parent.json->is_array()) {
    parent.json->push_back(std::move(value));
    return parent.json->back();
  }
  // A plain parse keeps the later of two values and so hides a script's mistake.
  const auto [slot, added] =
      parent.json->get_ref<MapJson::object_t&>().emplace(key_, std::move(value));
  // emplace leaves an existing entry alone and reports added as false. It copies key_, which is
  // therefore still intact for the message.
  if (!added) FailAt(parent.where, "field \"" + key_ + "\" is given twice");
  return slot->second;
}
// The outermost container becomes root_ under the caller's name; an inner one is placed in its
// parent by Put and gets a path derived from the parent's.
void RecordTree::Open(MapJson container, const std::string& where) {
  if (open_.empty()) {
    root_ = std::move(container);
    open_.push_back({&root_, where});
    return;
  }
  const OpenContainer& parent = open_.back();
  // Built before Put, while the array's size is still the new element's index: the first container
  // inside "guns[3].A" is "guns[3].A[0]", and would be called [1] afterwards.
  std::string inner = parent.json->is_array()
                          ? parent.where + "[" + std::to_string(parent.json->size()) + "]"
                          : parent.where + "." + key_;
  open_.push_back({&Put(std::move(container)), std::move(inner)});
}

std::string MapJsonRecordPath(int section, size_t index) { return MapRecordPath(section, index); }

std::optional<float> SingleFromJsonString(std::string_view text) {
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  if (text == "nan") return std::bit_cast<float>(kQuietNanBits);
  if (text == "-nan") return std::bit_cast<float>(kNegativeQuietNanBits);
  uint32_t bits = 0;
  constexpr std::string_view prefix = "nan(0x";
  // The length is fixed at 15: the prefix, eight hex digits and the closing bracket. Thus
  // "nan(0x7FC00001)" keeps its exact bits, while "nan(0x3F800000)" is refused because those bits
  // are the number 1.
  if (text.size() == prefix.size() + 9 && text.starts_with(prefix) && text.back() == ')') {
    const char* first = text.data() + prefix.size();
    const auto [ptr, ec] = std::from_chars(first, first + 8, bits, 16);
    const float nan = std::bit_cast<float>(bits);
    // from_chars stops at the first character that is no hex digit, so ptr shows whether all eight
    // were read.
    if (ec == std::errc() && ptr == first + 8 && std::isnan(nan)) return nan;
  }
  return std::nullopt;
}

// Expects valid UTF-8. Characters up to U+007F are one byte; U+0080 to U+00FF are two, led by C2
// or C3.
std::optional<std::string> BytesFromByteChars(std::string_view utf8) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      bytes += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      // The lead byte gives the top two bits and the next byte the lower six: C3 A9 becomes C0 |
      // 29 = E9. U+0100 starts with C4 and is refused.
      bytes += static_cast<char>(((b & 0x03) << 6) | (static_cast<uint8_t>(utf8[++i]) & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

float FloatFromJson(const MapJson& value, const std::string& where) {
  if (value.is_number()) {
    const std::optional<float> single = SingleFromJsonNumber(value.get<double>());
    if (!single) FailAt(where, "outside the single range");
    return *single;
  }
  if (value.is_string()) {
    if (const std::optional<float> single =
            SingleFromJsonString(value.get_ref<const std::string&>())) {
      return *single;
    }
  }
  FailAt(where, "expected a number or \"nan\", \"-nan\", \"nan(0x...)\", \"inf\", \"-inf\"");
}

std::string FileNameFromJson(const MapJson& value, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object()) {
    FailAt(where, "expected a string, {\"cp1251\": \"...\"} or {\"bytes\": \"...\"}");
  }
  // Checked first, so a misspelt key is reported by name and not as a wrong number of fields.
  // After this, a single field can only be one of the two known keys.
  RejectUnknownFields(value, {kBytesNameKey, kCp1251NameKey}, where);
  if (value.size() == 1 && value.contains(kCp1251NameKey)) {
    const MapJson& text = value[kCp1251NameKey];
    const std::string at = where + "." + kCp1251NameKey;
    if (!text.is_string()) FailAt(at, "expected a string");
    const std::optional<std::string> bytes =
        Utf8ToCp1251Exactly(text.get_ref<const std::string&>());
    if (!bytes) FailAt(at, "a character outside the CP1251 code page");
    return *bytes;
  }
  // Catches both the empty object and one giving both forms.
  if (value.size() != 1) FailAt(where, "expected one field, \"cp1251\" or \"bytes\"");
  const MapJson& chars = Field(value, kBytesNameKey, where);
  if (!chars.is_string()) FailAt(where + "." + kBytesNameKey, "expected a string");
  // The JSON reader gives UTF-8; each character must be U+0000..U+00FF.
  std::optional<std::string> bytes = BytesFromByteChars(chars.get_ref<const std::string&>());
  if (!bytes)
    FailAt(where + "." + kBytesNameKey, "characters must be \\u0000..\\u00FF, one per byte");
  return std::move(*bytes);
}

void RejectUnknownFields(const MapJson& object, const std::vector<const char*>& known,
                         const std::string& where) {
  if (!object.is_object()) FailAt(where, "expected an object");
  for (const auto& item : object.items()) {
    bool found = false;
    // Compares text, since key() is a std::string, not pointers.
    for (const char* name : known) found = found || item.key() == name;
    if (!found) FailAt(where, "unknown field \"" + item.key() + "\"");
  }
}

void JsonFieldReader::Float(const char* name, float& v) {
  v = FloatFromJson(Field(record, name, where), where + "." + name);
}
// Row and Slot are the only fields that may be absent; any other missing field throws through
// Field.
void JsonFieldReader::Int(const char* name, int32_t& v) {
  if (IsRowOrSlot(name)) {
    // Scripts may leave these out: pack computes them as a load would.
    const auto found = record.find(name);
    if (found == record.end()) {
      v = kRowSlotLeftOut;
      return;
    }
    v = IntFromJson(*found, where + "." + name);
    // The value that marks an absent field is refused when given, so later code can tell the two
    // cases apart.
    if (v == kRowSlotLeftOut)
      FailAt(where + "." + name,
             std::to_string(v) + " is never a " + (name[0] == 'R' ? "row" : "slot"));
    return;
  }
  v = IntFromJson(Field(record, name, where), where + "." + name);
}
void JsonFieldReader::Flag(const char* name, bool& v) {
  const MapJson& value = Field(record, name, where);
  if (!value.is_boolean()) FailAt(where + "." + name, "expected true or false");
  v = value.get<bool>();
}
void JsonFieldReader::Name(const char* name, SpriteName& v) {
  v = FileNameFromJson(Field(record, name, where), where + "." + name);
}

MapJson RecordJsonFromText(const char* begin, const char* end, const std::string& where) {
  RecordJsonReader reader(where);
  // The result is not checked because the reader's callbacks return true or throw. Text left over
  // after the record is a parse error too.
  MapJson::sax_parse(begin, end, &reader);
  return std::move(reader.Record());
}
