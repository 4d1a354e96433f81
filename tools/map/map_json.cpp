/*
 * Turns level records into JSON text and JSON text back into records. On the way out, each record
 * handed to MapJsonWriter is formatted by a field visitor, appended to a text buffer and flushed
 * in large pieces; Finish closes whatever is still open. On the way in, ParseMapJson tries
 * ReadLevelFast first and falls back to LevelJsonReader, which takes parser events, gathers one
 * record in a RecordTree and converts it when its object closes. VisitFields drives the writing,
 * the reading and the list of known names alike, so the three agree on a record's fields. Errors
 * in reading leave as MapJsonError, naming the place in the level.
 */
#include "map_json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "fast_level_reader.h"
#include "json_text.h"
#include "mapfile/map_records.h"
#include "platform/cp1251.h"

namespace {

// Fixed bit patterns, so that "nan" and "-nan" read to the same stored bytes wherever this is
// built.
constexpr uint32_t kQuietNanBits = 0x7FC00000;
constexpr uint32_t kNegativeQuietNanBits = 0xFFC00000;
// The buffer is tested after a whole record, so it can pass this size by up to one record before
// it is written.
constexpr size_t kFlushBytes = 1 << 20;

// The result indexes kMapJsonSections and is compared by EnterSection, so the numbers must follow
// the order of that array.
template <class Record>
constexpr int SectionOf() {
  if constexpr (std::is_same_v<Record, TXObject>) return 0;
  if constexpr (std::is_same_v<Record, TGenerator>) return 1;
  if constexpr (std::is_same_v<Record, TGun>) return 2;
}

// Indentation of the dump: one space per level.
constexpr const char* kRecordIndent = "\n  ";
constexpr const char* kFieldIndent = "\n   ";
constexpr const char* kNameFieldIndent = "\n    ";

// Valid UTF-8 as a string; else CP1251 text as {"cp1251": text}; else the
// bytes as {"bytes": one character per byte}.
void AppendFileName(std::string& out, const std::string& bytes) {
  // UTF-8 is tested first, so the object forms appear just for names that are not UTF-8. A lone
  // byte 0xCF, for example, is no valid UTF-8 and goes on to the CP1251 attempt.
  if (IsValidUtf8(bytes)) {
    AppendJsonString(out, bytes);
    return;
  }
  const std::optional<std::string> text = Cp1251ToUtf8Exactly(bytes);
  out += '{';
  out += kNameFieldIndent;
  out += '"';
  out += text ? kCp1251NameKey : kBytesNameKey;
  out += "\": ";
  text ? AppendJsonString(out, *text) : AppendJsonByteString(out, bytes);
  out += kFieldIndent;
  out += '}';
}

// Visitor for VisitFields that appends one record's fields. Make a new one for each record, since
// first decides whether a comma precedes the next field.
struct JsonFieldWriter {
  std::string& out;
  bool first = true;

  // The name goes out unescaped, so a field name must hold no quote, backslash or control
  // character.
  void Key(const char* name) {
    if (!first) out += ',';
    first = false;
    out += kFieldIndent;
    out += '"';
    out += name;
    out += "\": ";
  }
  void Float(const char* name, float v) {
    Key(name);
    AppendJsonFloat(out, v);
  }
  void Int(const char* name, int32_t v) {
    Key(name);
    AppendJsonInt(out, v);
  }
  void Flag(const char* name, bool v) {
    Key(name);
    out += v ? "true" : "false";
  }
  void Name(const char* name, const SpriteName& v) {
    Key(name);
    AppendFileName(out, v.str());
  }
};

// ---- reading ----

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw MapJsonError(where + ": " + what);
}

// Returns a reference into record, which must outlive its use. A missing field is an error; no
// default is put in its place.
const MapJson& Field(const MapJson& record, const char* name, const std::string& where) {
  const auto found = record.find(name);
  if (found == record.end()) Fail(where, std::string("field \"") + name + "\" is missing");
  return *found;
}

int32_t IntFromJson(const MapJson& value, const std::string& at) {
  // Unsigned values are compared as uint64_t before any signed conversion: 18446744073709551615
  // taken as int64_t would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) {
      Fail(at, "outside the 32-bit integer range");
    }
    return static_cast<int32_t>(value.get<uint64_t>());
  }
  // A number written with a fraction or exponent, such as 5.0, is a float to the parser and is
  // refused here even when its value is whole.
  if (!value.is_number_integer()) Fail(at, "expected an integer");
  const int64_t v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    Fail(at, "outside the 32-bit integer range");
  }
  return static_cast<int32_t>(v);
}

// A misspelt field would otherwise be dropped silently.
void RejectUnknownFields(const MapJson& object, const std::vector<const char*>& known,
                         const std::string& where) {
  // Checked before the loop, so that a record given as an array or a number gets this message and
  // not one about a missing field.
  if (!object.is_object()) Fail(where, "expected an object");
  for (const auto& item : object.items()) {
    bool found = false;
    for (const char* name : known) found = found || item.key() == name;
    if (!found) Fail(where, "unknown field \"" + item.key() + "\"");
  }
}

// Visitor that gathers the field names and ignores the values. It keeps the pointers, not copies,
// and NamesOf holds them in a static, so the names VisitFields passes must last as long as the
// program.
struct FieldNames {
  std::vector<const char*> names;
  void Float(const char* name, float) { names.push_back(name); }
  void Int(const char* name, int32_t) { names.push_back(name); }
  void Flag(const char* name, bool) { names.push_back(name); }
  void Name(const char* name, const SpriteName&) { names.push_back(name); }
};

// Built once per record type, on first use, by visiting a throwaway record; later calls return the
// same list.
template <class Record>
const std::vector<const char*>& NamesOf() {
  static const std::vector<const char*> names = [] {
    Record record;
    FieldNames list;
    VisitFields(record, list);
    return list.names;
  }();
  return names;
}

// Visitor that fills a record's fields from its JSON object. It throws at the first bad field in
// VisitFields order, which leaves the later fields of the record unset.
struct JsonFieldReader {
  const MapJson& record;
  const std::string& where;

  void Float(const char* name, float& v) {
    v = FloatFromJson(Field(record, name, where), where + "." + name);
  }
  void Int(const char* name, int32_t& v) {
    v = IntFromJson(Field(record, name, where), where + "." + name);
  }
  void Flag(const char* name, bool& v) {
    const MapJson& value = Field(record, name, where);
    if (!value.is_boolean()) Fail(where + "." + name, "expected true or false");
    v = value.get<bool>();
  }
  void Name(const char* name, SpriteName& v) {
    v = FileNameFromJson(Field(record, name, where), where + "." + name);
  }
};

// The two steps together demand exactly the record's fields: the first refuses extra ones, the
// second refuses missing ones. An extra field is therefore reported before a missing or ill-typed
// one.
template <class Record>
void ReadRecordJson(const MapJson& json, const std::string& where, Record& out) {
  RejectUnknownFields(json, NamesOf<Record>(), where);
  JsonFieldReader fields{json, where};
  VisitFields(out, fields);
}

// One record's JSON, built from the parser's events while it is open: pack holds
// one record as a tree at a time, never the whole level.
class RecordTree {
 public:
  // True from the start of a record until its own closing bracket; LevelJsonReader uses it to tell
  // events inside a record from those of the level around it.
  bool Open() const { return !open_.empty(); }
  void StartObject() { Open(MapJson::object()); }
  void StartArray() { Open(MapJson::array()); }
  // One pending key serves all depths, because a nested container is put into its parent before
  // its own keys arrive and overwrite this one.
  void Key(std::string& name) { key_ = std::move(name); }
  void Value(MapJson value) { Put(std::move(value)); }
  // True when this closed the record itself.
  bool Close() {
    // Only the stack shrinks; root_ keeps the finished tree for Record() until the next record
    // starts.
    open_.pop_back();
    return open_.empty();
  }
  MapJson& Record() { return root_; }

 private:
  // Adds the value to the innermost open container and returns where it now lives. Adding may move
  // that container's earlier children, but those are closed already and open_ holds no pointer to
  // them, so its pointers stay valid.
  MapJson& Put(MapJson value) {
    MapJson& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return parent.back();
    }
    // As the whole-document reader did: a repeated key takes the later value.
    MapJson& slot = parent[key_];
    slot = std::move(value);
    return slot;
  }
  void Open(MapJson container) {
    if (open_.empty()) {
      // With nothing open this is a new record, and the assignment drops the previous one.
      root_ = std::move(container);
      open_.push_back(&root_);
    } else {
      open_.push_back(&Put(std::move(container)));
    }
  }

  MapJson root_;
  std::vector<MapJson*> open_;  // the record, then each container open inside it
  std::string key_;
};

// The level's JSON read as a stream of parser events: the top object, its
// three section arrays, and in them one record at a time, each checked and
// turned into its record as soon as it closes. The messages are those of the
// record and field rules above.
class LevelJsonReader : public nlohmann::json_sax<MapJson> {
 public:
  // To be called once, after the parse has ended, since it moves the contents out. A section given
  // as [] counts as present; one whose key is absent is an error.
  MapContents Take() {
    for (int section = 0; section < kMapJsonSectionCount; ++section)
      if (!seen_[section])
        Fail("level", std::string("field \"") + kMapJsonSections[section] + "\" is missing");
    return std::move(contents_);
  }

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  bool number_integer(number_integer_t value) override { return Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t value, const string_t&) override { return Value(value); }
  bool string(string_t& value) override { return Value(std::move(value)); }
  bool binary(binary_t& value) override { return Value(MapJson::binary(std::move(value))); }

  bool start_object(std::size_t) override {
    // Inside a section an object starts a record; inside a record it is a nested value, such as a
    // name in its "cp1251" form.
    if (record_.Open() || depth_ == kInSection) {
      record_.StartObject();
    } else if (depth_ == kOutside) {
      depth_ = kInLevel;
    } else {
      // Reached for input such as {"sprites": {}}. section_ is valid here because a key comes
      // before each value in the level object.
      Fail(kMapJsonSections[section_], "expected an array");
    }
    return true;
  }
  bool key(string_t& name) override {
    if (record_.Open()) {
      record_.Key(name);
      return true;
    }
    // Sections may come in any order in the text; the key alone decides where the records go.
    section_ = SectionNamed(name);
    if (section_ < 0) Fail("level", "unknown field \"" + name + "\"");
    return true;
  }
  bool end_object() override {
    if (!record_.Open()) {
      depth_ = kOutside;  // the level's own object
    } else if (record_.Close()) {
      TakeRecord();
    }
    return true;
  }
  bool start_array(std::size_t) override {
    if (record_.Open()) {
      record_.StartArray();
    } else if (depth_ == kInSection) {
      NotARecord();
    } else if (depth_ == kInLevel) {
      depth_ = kInSection;
      // A section key given twice takes the later array: the records of the earlier one are
      // cleared and numbering starts again at 0.
      seen_[section_] = true;
      index_ = 0;
      ClearSection();
    } else {
      Fail("level", "expected an object");
    }
    return true;
  }
  bool end_array() override {
    if (record_.Open()) {
      if (record_.Close()) TakeRecord();
    } else {
      depth_ = kInLevel;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Throwing here, as Fail does elsewhere, means that a handler either returns true or leaves by
    // exception, so the result of sax_parse need not be looked at.
    throw MapJsonError(std::string("not valid JSON: ") + e.what());
  }

 private:
  // Where the parser stands while no record is open: outside the level object, directly in it, or
  // in one of its section arrays. Nesting inside a record is tracked by RecordTree instead.
  enum Depth { kOutside, kInLevel, kInSection };

  static int SectionNamed(const std::string& name) {
    for (int section = 0; section < kMapJsonSectionCount; ++section)
      if (name == kMapJsonSections[section]) return section;
    return -1;
  }

  // Shared by the scalar events. A scalar belongs only inside a record, so the other states each
  // give the message for what was expected there: {"guns": 5} gives "guns: expected an array".
  template <class V>
  bool Value(V&& value) {
    if (record_.Open()) {
      record_.Value(MapJson(std::forward<V>(value)));
    } else if (depth_ == kInSection) {
      NotARecord();
    } else if (depth_ == kInLevel) {
      Fail(kMapJsonSections[section_], "expected an array");
    } else {
      Fail("level", "expected an object");
    }
    return true;
  }

  [[noreturn]] void NotARecord() {
    Fail(MapJsonRecordPath(section_, index_), "expected an object");
  }

  void ClearSection() {
    switch (section_) {
      case 0:
        contents_.sprites.clear();
        break;
      case 1:
        contents_.generators.clear();
        break;
      default:
        contents_.guns.clear();
        break;
    }
  }

  void TakeRecord() {
    switch (section_) {
      case 0:
        Add(contents_.sprites);
        break;
      case 1:
        Add(contents_.generators);
        break;
      default:
        Add(contents_.guns);
        break;
    }
  }

  template <class Record>
  void Add(std::vector<Record>& out) {
    // The record is appended first and filled in place. If the conversion throws, a half-filled
    // last element remains, but the exception also abandons the reader that holds it.
    RecordFromJson(record_.Record(), MapJsonRecordPath(section_, index_++), out.emplace_back());
  }

  MapContents contents_;
  RecordTree record_;
  Depth depth_ = kOutside;
  int section_ = -1;
  // Position of the next record in the open section, used for messages such as "guns[3]".
  size_t index_ = 0;
  bool seen_[kMapJsonSectionCount] = {};
};

}  // namespace

// ---- writing ----

template <class Record>
void MapJsonWriter::Write(const Record& record) {
  // Must come before the comma test, because opening a section resets sectionEmpty_. Records have
  // to arrive in section order: EnterSection does not go back, so a sprite after a gun would land
  // in the guns array.
  EnterSection(SectionOf<Record>());
  if (!sectionEmpty_) text_ += ',';
  sectionEmpty_ = false;
  text_ += kRecordIndent;
  text_ += '{';
  JsonFieldWriter fields{text_};
  VisitFields(record, fields);
  text_ += kRecordIndent;
  text_ += '}';
  FlushIfFull();
}

// Out of line: Write is defined here only, and an optimised build need not
// keep a copy of it for the header's callers.
void MapJsonWriter::Sprite(TXObject& sprite) { Write(sprite); }
void MapJsonWriter::Generator(const TGenerator& generator) { Write(generator); }
void MapJsonWriter::Gun(const TGun& gun) { Write(gun); }

// Closes the open section's array and opens the ones up to section; each
// empty one is written as [].
void MapJsonWriter::EnterSection(int section) {
  // If the first record is a gun, section_ goes from -1 to 2 and "sprites" and "generators" are
  // written as [] on the way. Finish passes kMapJsonSectionCount, which closes the last array and
  // opens no other.
  while (section_ < section) {
    if (section_ >= 0) text_ += sectionEmpty_ ? "]" : "\n ]";
    ++section_;
    if (section_ == kMapJsonSectionCount) break;
    text_ += section_ == 0 ? "{\n \"" : ",\n \"";
    text_ += kMapJsonSections[section_];
    text_ += "\": [";
    sectionEmpty_ = true;
  }
}

void MapJsonWriter::FlushIfFull() {
  // With no output file nothing is flushed, so the buffer grows to hold the whole text, which
  // DumpMapJson relies on.
  if (out_ == nullptr || text_.size() < kFlushBytes) return;
  // A failed write is only remembered; records go on being accepted and Finish reports the
  // failure.
  if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) failed_ = true;
  text_.clear();
}

// Call it once, after the last record. With no records at all it still writes the three sections,
// each as [].
bool MapJsonWriter::Finish() {
  EnterSection(kMapJsonSectionCount);
  text_ += "\n}\n";
  if (out_ == nullptr) return true;
  if (std::fwrite(text_.data(), 1, text_.size(), out_) != text_.size()) failed_ = true;
  text_.clear();
  // Flushing brings out errors that stdio buffering had held back, such as a full disk, so success
  // is not reported too early.
  return std::fflush(out_) == 0 && !failed_;
}

std::string DumpMapJson(const MapContents& contents) {
  MapJsonWriter writer(nullptr);
  SendMapContents(contents, writer);
  writer.Finish();
  return writer.text();
}

std::string FileNameJsonText(const std::string& bytes) {
  std::string text;
  AppendFileName(text, bytes);
  return text;
}

// ---- reading ----

std::string MapJsonRecordPath(int section, size_t index) {
  return std::string(kMapJsonSections[section]) + "[" + std::to_string(index) + "]";
}

// Accepts the named values and a NaN with its exact bits, such as "nan(0x7FC00001)". Other text
// gives nothing, including plain numbers in quotes.
std::optional<float> SingleFromJsonString(std::string_view text) {
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  if (text == "nan") return std::bit_cast<float>(kQuietNanBits);
  if (text == "-nan") return std::bit_cast<float>(kNegativeQuietNanBits);
  uint32_t bits = 0;
  constexpr std::string_view prefix = "nan(0x";
  // The 9 is eight hex digits and the closing bracket, so shorter or longer forms fail here.
  if (text.size() == prefix.size() + 9 && text.starts_with(prefix) && text.back() == ')') {
    const char* first = text.data() + prefix.size();
    const auto [ptr, ec] = std::from_chars(first, first + 8, bits, 16);
    const float nan = std::bit_cast<float>(bits);
    // The pointer test refuses a partial parse such as 7FC0000G, and isnan refuses bits that are
    // an ordinary number: 3F800000 is 1.0.
    if (ec == std::errc() && ptr == first + 8 && std::isnan(nan)) return nan;
  }
  return std::nullopt;
}

// Undoes the one-character-per-byte form. U+0080 to U+00FF take two UTF-8 bytes led by C2 or C3:
// for C3 A9, (C3 & 03) << 6 is C0, and A9 & 3F is 29, giving the byte E9. Other lead bytes, or a
// lead byte at the end, give nothing. The second byte is not checked, so the input must already be
// valid UTF-8.
std::optional<std::string> BytesFromByteChars(std::string_view utf8) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      bytes += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      bytes += static_cast<char>(((b & 0x03) << 6) | (static_cast<uint8_t>(utf8[++i]) & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

float FloatFromJson(const MapJson& value, const std::string& where) {
  // Integers are taken too, by way of double. A value such as 1e39, beyond 2^128, is an error and
  // does not become infinity.
  if (value.is_number()) {
    const std::optional<float> single = SingleFromJsonNumber(value.get<double>());
    if (!single) Fail(where, "outside the single range");
    return *single;
  }
  if (value.is_string()) {
    if (const std::optional<float> single =
            SingleFromJsonString(value.get_ref<const std::string&>())) {
      return *single;
    }
  }
  Fail(where, "expected a number or \"nan\", \"-nan\", \"nan(0x...)\", \"inf\", \"-inf\"");
}

std::string FileNameFromJson(const MapJson& value, const std::string& where) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object()) {
    Fail(where, "expected a string, {\"cp1251\": \"...\"} or {\"bytes\": \"...\"}");
  }
  // Runs before the size tests, so a misspelt key is named in the message. After it, a size of one
  // means exactly one of the two known keys.
  RejectUnknownFields(value, {kBytesNameKey, kCp1251NameKey}, where);
  if (value.size() == 1 && value.contains(kCp1251NameKey)) {
    const MapJson& text = value[kCp1251NameKey];
    const std::string at = where + "." + kCp1251NameKey;
    if (!text.is_string()) Fail(at, "expected a string");
    const std::optional<std::string> bytes =
        Utf8ToCp1251Exactly(text.get_ref<const std::string&>());
    if (!bytes) Fail(at, "a character outside the CP1251 code page");
    return *bytes;
  }
  // Refuses both the empty object and one that has both keys.
  if (value.size() != 1) Fail(where, "expected one field, \"cp1251\" or \"bytes\"");
  const MapJson& chars = Field(value, kBytesNameKey, where);
  if (!chars.is_string()) Fail(where + "." + kBytesNameKey, "expected a string");
  // The JSON reader gives UTF-8; each character must be U+0000..U+00FF.
  std::optional<std::string> bytes = BytesFromByteChars(chars.get_ref<const std::string&>());
  if (!bytes)
    Fail(where + "." + kBytesNameKey, "characters must be \\u0000..\\u00FF, one per byte");
  return std::move(*bytes);
}

void RecordFromJson(const MapJson& json, const std::string& where, TXObject& out) {
  ReadRecordJson(json, where, out);
}

void RecordFromJson(const MapJson& json, const std::string& where, TGenerator& out) {
  ReadRecordJson(json, where, out);
}

void RecordFromJson(const MapJson& json, const std::string& where, TGun& out) {
  ReadRecordJson(json, where, out);
}

MapContents ParseMapJsonByTrees(const std::string& text) {
  LevelJsonReader reader;
  MapJson::sax_parse(text, &reader);
  return reader.Take();
}

MapContents ParseMapJsonByTrees(std::istream& in) {
  LevelJsonReader reader;
  MapJson::sax_parse(in, &reader);
  return reader.Take();
}

MapContents ParseMapJson(const std::string& text) {
  // An empty result means only that the fast reader did not take the text; the tree reader then
  // decides whether it is a level and words the error.
  std::optional<MapContents> contents = ReadLevelFast(text);
  return contents ? std::move(*contents) : ParseMapJsonByTrees(text);
}

MapContents ParseMapJson(std::istream& in) {
  // Taken before ReadLevelFast consumes anything, as the fallback has to start from the same
  // place.
  const std::istream::pos_type start = in.tellg();
  if (start == std::istream::pos_type(-1)) return ParseMapJsonByTrees(in);
  if (std::optional<MapContents> contents = ReadLevelFast(in)) return std::move(*contents);
  // The first reading may have left the stream at its end with failbit set, and seekg does nothing
  // on a failed stream, so the state is cleared first.
  in.clear();
  in.seekg(start);
  return ParseMapJsonByTrees(in);
}
