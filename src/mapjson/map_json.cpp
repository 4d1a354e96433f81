#include "mapjson/map_json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "mapfile/map_records.h"
#include "mapjson/fast_level_reader.h"
#include "mapjson/json_text.h"
#include "mapjson/record_json.h"
#include "platform/cp1251.h"

namespace {

// The text goes out in blocks of about this size; the buffer has room for a
// record of ordinary size beyond it, so streaming never makes it grow.
constexpr size_t kFlushBytes = 1 << 20;
constexpr size_t kBufferSlack = 1 << 16;

template <class Record>
constexpr int SectionOf() {
  return static_cast<int>(RecordIndex<Record>());
}

// Indentation of the dump: one space per level.
constexpr std::string_view kRecordOpen = "\n  {";
constexpr std::string_view kRecordClose = "\n  }";
constexpr std::string_view kFieldIndent = "\n   ";
constexpr std::string_view kTrue = "true", kFalse = "false";

// Calls on(name) for each field of Record, in order.
template <class Record, class On>
constexpr void ForEachFieldName(On on) {
  struct Names {
    On& on;
    constexpr void Float(const char* name, float) { on(name); }
    constexpr void Int(const char* name, int32_t) { on(name); }
    constexpr void Flag(const char* name, bool) { on(name); }
    constexpr void Name(const char* name, const SpriteName&) { on(name); }
  } names{on};
  const Record record{};
  VisitFields(record, names);
}

// The text before a field's value, `,\n   "Name": ` (no comma before a
// record's first field), made once for each field of each record type.
struct FieldPrefix {
  static constexpr size_t kRoom = 32;  // copied whole; the longest is 18
  char text[kRoom] = {};
  size_t size = 0;
};

template <class Record>
constexpr size_t kFieldCount = [] {
  size_t count = 0;
  ForEachFieldName<Record>([&](const char*) { ++count; });
  return count;
}();

template <class Record>
constexpr std::array<FieldPrefix, kFieldCount<Record>> kFieldPrefixes = [] {
  std::array<FieldPrefix, kFieldCount<Record>> prefixes;
  size_t index = 0;
  ForEachFieldName<Record>([&](const char* name) {
    FieldPrefix& prefix = prefixes[index];
    const auto put = [&](std::string_view text) {
      for (const char c : text) prefix.text[prefix.size++] = c;
    };
    if (index++ > 0) put(",");
    put(kFieldIndent);
    put("\"");
    put(name);
    put("\": ");
  });
  return prefixes;
}();

// Room for a record's text but its name: each field's prefix and longest
// value, the braces and the comma before.
template <class Record>
constexpr size_t kRecordRoom = [] {
  struct Room {
    size_t bytes = 1 + kRecordOpen.size() + kRecordClose.size();
    constexpr void Float(const char*, float) { bytes += FieldPrefix::kRoom + kJsonFloatRoom; }
    constexpr void Int(const char*, int32_t) { bytes += FieldPrefix::kRoom + kJsonIntRoom; }
    constexpr void Flag(const char*, bool) { bytes += FieldPrefix::kRoom + kFalse.size(); }
    constexpr void Name(const char*, const SpriteName&) { bytes += FieldPrefix::kRoom; }
  } room;
  const Record record{};
  VisitFields(record, room);
  return room.bytes;
}();

// The object form of a name that is no UTF-8, around its key and string.
constexpr std::string_view kNameFormOpen = "{";
constexpr std::string_view kNameFormClose = "}";
constexpr std::string_view kNameKeyStart = "\n    \"";  // one level deeper than a field
constexpr std::string_view kNameKeyEnd = "\": ";
constexpr size_t kNameFormRoom = kNameFormOpen.size() + kNameKeyStart.size() +
                                 std::string_view(kCp1251NameKey).size() + kNameKeyEnd.size() +
                                 kFieldIndent.size() + kNameFormClose.size();
static_assert(std::string_view(kCp1251NameKey).size() >= std::string_view(kBytesNameKey).size());

// Room for the text of a name of n bytes in any of its forms (a CP1251 byte is
// one character up to U+FFFF, so that form's string fits the bytes' room).
constexpr size_t FileNameRoom(size_t bytes) { return JsonStringRoom(bytes) + kNameFormRoom; }

// Valid UTF-8 as a string; else CP1251 text as {"cp1251": text}; else the
// bytes as {"bytes": one character per byte}. Writes within FileNameRoom.
char* WriteFileName(char* out, const std::string& bytes) {
  if (IsValidUtf8(bytes)) return WriteJsonString(out, bytes);
  const std::optional<std::string> text = Cp1251ToUtf8Exactly(bytes);
  out = WriteRaw(out, kNameFormOpen);
  out = WriteRaw(out, kNameKeyStart);
  out = WriteRaw(out, text ? kCp1251NameKey : kBytesNameKey);
  out = WriteRaw(out, kNameKeyEnd);
  out = text ? WriteJsonString(out, *text) : WriteJsonByteString(out, bytes);
  out = WriteRaw(out, kFieldIndent);
  return WriteRaw(out, kNameFormClose);
}

// Writes a record's fields at a cursor with kRecordRoom<Record> free; a name
// asks reserve(cursor, room) for its own room and goes on at the cursor it
// gets back.
template <class Record, class Reserve>
struct FieldTextWriter {
  char* at;
  JsonFloatMemo& floats;
  Reserve reserve;
  const FieldPrefix* prefix = kFieldPrefixes<Record>.data();

  void Key() {
    std::memcpy(at, prefix->text, FieldPrefix::kRoom);
    at += prefix->size;
    ++prefix;
  }
  void Float(const char*, float v) {
    Key();
    at = floats.Write(at, v);
  }
  void Int(const char*, int32_t v) {
    Key();
    at = WriteJsonInt(at, v);
  }
  void Flag(const char*, bool v) {
    Key();
    at = WriteRaw(at, v ? kTrue : kFalse);
  }
  void Name(const char*, const SpriteName& v) {
    Key();
    const std::string& bytes = v.str();
    // The usual name is its bytes in quotes, and its room its own size.
    if (!NeedsNoEscape(bytes)) {
      at = WriteFileName(reserve(at, FileNameRoom(bytes.size())), bytes);
      return;
    }
    at = reserve(at, bytes.size() + 2);
    *at++ = '"';
    at = WriteRaw(at, bytes);
    *at++ = '"';
  }
};

// ---- reading ----

// The level's JSON read as a stream of parser events: the top object, its
// section arrays, and in them one record at a time, each checked and
// turned into its record as soon as it closes. The messages are those of the
// record and field rules (record_json.h).
class LevelJsonReader : public JsonValueEvents<LevelJsonReader> {
 public:
  MapContents Take() {
    for (int section = 0; section < kMapJsonSectionCount; ++section)
      if (!seen_[section])
        FailAt("level", std::string("field \"") + kMapJsonSections[section] + "\" is missing");
    return std::move(contents_);
  }

  bool start_object(std::size_t) override {
    if (record_.Open()) {
      record_.StartObject();
    } else if (depth_ == kInSection) {
      where_ = MapJsonRecordPath(section_, index_);
      record_.StartObject(where_);
    } else if (depth_ == kOutside) {
      depth_ = kInLevel;
    } else {
      FailAt(kMapJsonSections[section_], "expected an array");
    }
    return true;
  }
  bool key(string_t& name) override {
    if (record_.Open()) {
      record_.Key(name);
      return true;
    }
    section_ = SectionNamed(name);
    if (section_ < 0) FailAt("level", "unknown field \"" + name + "\"");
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
      seen_[section_] = true;
      index_ = 0;
      ClearSection();
    } else {
      FailAt("level", "expected an object");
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

 private:
  friend class JsonValueEvents<LevelJsonReader>;  // hands every value to Value

  enum Depth { kOutside, kInLevel, kInSection };

  static int SectionNamed(const std::string& name) {
    for (int section = 0; section < kMapJsonSectionCount; ++section)
      if (name == kMapJsonSections[section]) return section;
    return -1;
  }

  template <class V>
  bool Value(V&& value) {
    if (record_.Open()) {
      record_.Value(MapJson(std::forward<V>(value)));
    } else if (depth_ == kInSection) {
      NotARecord();
    } else if (depth_ == kInLevel) {
      FailAt(kMapJsonSections[section_], "expected an array");
    } else {
      FailAt("level", "expected an object");
    }
    return true;
  }

  [[noreturn]] void NotARecord() {
    FailAt(MapJsonRecordPath(section_, index_), "expected an object");
  }

  // Calls act(records) with the contents' list of the current section.
  template <class Act>
  void InSection(Act act) {
    ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
      if (static_cast<size_t>(section_) == RecordIndex<Record>()) act(RecordsOf<Record>(contents_));
    });
  }

  void ClearSection() {
    InSection([](auto& records) { records.clear(); });
  }

  void TakeRecord() {
    InSection([this](auto& records) { Add(records); });
  }

  template <class Record>
  void Add(std::vector<Record>& out) {
    RecordFromJson(record_.Record(), where_, out.emplace_back());
    ++index_;
  }

  MapContents contents_;
  RecordTree record_;
  std::string where_;  // the open record's place in messages
  Depth depth_ = kOutside;
  int section_ = -1;
  size_t index_ = 0;
  bool seen_[kMapJsonSectionCount] = {};
};

}  // namespace

// ---- writing ----

MapJsonWriter::MapJsonWriter(std::FILE* out)
    : out_(out),
      buffer_(std::make_unique_for_overwrite<char[]>(kFlushBytes + kBufferSlack)),
      capacity_(kFlushBytes + kBufferSlack) {}

template <class Record>
void MapJsonWriter::TakeRecord(const Record& record) {
  EnterSection(SectionOf<Record>());
  char* at = Room(kRecordRoom<Record>);
  if (!sectionEmpty_) *at++ = ',';
  sectionEmpty_ = false;
  const auto reserve = [this](char* end, size_t room) {
    Advance(end);
    return Room(room);
  };
  FieldTextWriter<Record, decltype(reserve)> fields{WriteRaw(at, kRecordOpen), floats_, reserve};
  VisitFields(record, fields);
  Advance(fields.at);
  Append(kRecordClose);
  if (out_ != nullptr && used_ >= kFlushBytes) Flush();
}

// Every kind's TakeRecord, made here where its body is, for the writer's callers.
#define TARVELON_JSON_TAKE(Record) template void MapJsonWriter::TakeRecord(const Record&);
TARVELON_EACH_RECORD_TYPE(TARVELON_JSON_TAKE)
#undef TARVELON_JSON_TAKE

// Closes the open section's array and opens the ones up to section; each
// empty one is written as [].
void MapJsonWriter::EnterSection(int section) {
  while (section_ < section) {
    if (section_ >= 0) Append(sectionEmpty_ ? "]" : "\n ]");
    ++section_;
    if (section_ == kMapJsonSectionCount) break;
    Append(section_ == 0 ? "{\n \"" : ",\n \"");
    Append(kMapJsonSections[section_]);
    Append("\": [");
    sectionEmpty_ = true;
  }
}

void MapJsonWriter::MakeRoom(size_t room) {
  if (out_ != nullptr) Flush();
  if (capacity_ - used_ >= room) return;
  // Only a name of some hundred kilobytes, or the whole text held for
  // DumpMapJson, comes here.
  capacity_ = std::max(2 * capacity_, used_ + room);
  auto larger = std::make_unique_for_overwrite<char[]>(capacity_);
  std::memcpy(larger.get(), buffer_.get(), used_);
  buffer_ = std::move(larger);
}

void MapJsonWriter::Flush() {
  if (std::fwrite(buffer_.get(), 1, used_, out_) != used_) failed_ = true;
  used_ = 0;
}

bool MapJsonWriter::Finish() {
  EnterSection(kMapJsonSectionCount);
  Append("\n}\n");
  if (out_ == nullptr) return true;
  Flush();
  return std::fflush(out_) == 0 && !failed_;
}

std::string DumpMapJson(const MapContents& contents) {
  MapJsonWriter writer(nullptr);
  SendMapContents(contents, writer);
  writer.Finish();
  return std::string(writer.text());
}

std::string FileNameJsonText(const std::string& bytes) {
  std::string text(FileNameRoom(bytes.size()), '\0');
  text.resize(static_cast<size_t>(WriteFileName(text.data(), bytes) - text.data()));
  return text;
}

// ---- reading ----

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
  std::optional<MapContents> contents = ReadLevelFast(text);
  return contents ? std::move(*contents) : ParseMapJsonByTrees(text);
}

MapContents ParseMapJson(std::istream& in) {
  const std::istream::pos_type start = in.tellg();
  if (start == std::istream::pos_type(-1)) return ParseMapJsonByTrees(in);
  if (std::optional<MapContents> contents = ReadLevelFast(in)) return std::move(*contents);
  in.clear();
  in.seekg(start);
  return ParseMapJsonByTrees(in);
}
