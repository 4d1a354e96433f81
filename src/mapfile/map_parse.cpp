// Parsing the byte image: a bounds check before every record, no file access.
#include "mapfile/map_parse.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

#include "mapfile/byte_cursor.h"
#include "mapfile/file_block_reader.h"
#include "mapfile/map_file.h"
#include "mapfile/map_records.h"

namespace {

// A name's 32-bit length, checked: a negative one or one past the bytes left
// stops the record (fields.badNameLength, fields.nameCutShort); else take(length)
// consumes the name.
template <class Fields, class Take>
void CheckedName(Fields& fields, Take take) {
  const int32_t length = fields.r.I32();
  if (length < 0) {
    fields.badNameLength = length;
  } else if (!fields.r.Has(static_cast<size_t>(length))) {
    fields.nameCutShort = true;
  } else {
    take(static_cast<size_t>(length));
  }
}

// Reads the fields of a record whose fixed part the caller has checked is there.
// The name's length is checked here; a bad one stops the record.
struct FieldReader {
  ByteReader& r;
  SpriteNameCache& names;
  int32_t badNameLength = 0;  // negative: the length read
  bool nameCutShort = false;

  void Float(const char*, float& v) { v = r.F32(); }
  void Int(const char*, int32_t& v) { v = r.I32(); }
  void Flag(const char*, bool& v) { v = r.U8() != 0; }
  void Name(const char*, SpriteName& v) {
    CheckedName(*this, [&](size_t length) { v = names.Intern(r.Text(length)); });
  }
};

// Passes over a record's fields with the same checks, keeping nothing: a count
// of the records costs little more than the walk over their bytes.
constexpr size_t kSkipPrefetchBytes = 4096;  // about fifty records ahead
template <class Reader>
struct FieldSkipper {
  Reader& r;
  int32_t badNameLength = 0;
  bool nameCutShort = false;

  void Float(const char*, const float&) { r.Skip(4); }
  void Int(const char*, const int32_t&) { r.Skip(4); }
  void Flag(const char*, const bool&) { r.Skip(1); }
  void Name(const char*, const SpriteName&) {
    r.Prefetch(kSkipPrefetchBytes);
    CheckedName(*this, [&](size_t length) { r.Skip(length); });
  }
};

// The parser's two destinations: records decoded into a sink, or only counted.
struct DecodingSink {
  MapRecordSink& sink;
  template <class Record>
  void Reserve(std::type_identity<Record> type, size_t n) {
    sink.Reserve(type, n);
  }
  template <class Record>
  void Take(Record& record) {
    sink.Take(record);
  }
};

struct CountingSink {
  MapRecordCounts& counts;
  template <class Record>
  void Reserve(std::type_identity<Record>, size_t) {}
  template <class Record>
  void Take(Record&) {
    ++counts.Of<Record>();
  }
};

// A section's number: its kind's place in the list.
using Section = size_t;

// In English: the JSON form's section names.
const char* EnglishSectionName(Section section) { return kMapSectionNames[section]; }

template <class... Records>
struct SectionNamesInMessages {
  static constexpr const char* kNames[] = {RecordKind<Records>::kInMessages...};
};
const char* SectionName(Section section) {
  return LevelRecordKinds::Apply<SectionNamesInMessages>::kNames[section];
}

// Where and how the bytes stopped making a map; empty detail means none.
struct Damage {
  std::string detail;
  std::string english;
  explicit operator bool() const { return !detail.empty(); }
};

std::string RecordPlace(Section section, int32_t number, int32_t count) {
  return std::string("раздел ") + SectionName(section) + ", запись " + std::to_string(number) +
         " из " + std::to_string(count);
}
std::string EnglishRecordPlace(Section section, int32_t number, int32_t count) {
  return std::string(EnglishSectionName(section)) + " section, record " + std::to_string(number) +
         " of " + std::to_string(count);
}

Damage MissingCount(Section section) {
  return {std::string("нет числа записей раздела ") + SectionName(section),
          std::string("no record count for the ") + EnglishSectionName(section) + " section"};
}

// The record at the reader's position has ended early.
template <class Reader>
Damage CutShort(const Reader& r, size_t recordStart, Section section, int32_t number,
                int32_t count) {
  const bool nothingLeft = r.Position() == recordStart && r.Left() == 0;
  return {
      RecordPlace(section, number, count) + (nothingLeft ? " отсутствует" : " обрывается"),
      EnglishRecordPlace(section, number, count) + (nothingLeft ? " is missing" : " is cut short")};
}

// Reader: ByteReader over bytes in memory, or FileBlockReader (counting only).
template <class Sink, class Reader>
class Parser {
 public:
  // recordsCounted: the records an earlier count over these bytes found; only
  // they are handed over, and that count's judgement of the file is not made
  // again (the bytes it read may end before the file does).
  Parser(Reader& r, Sink sink, std::optional<int64_t> recordsCounted = std::nullopt)
      : r_(r), sink_(sink), recordsCounted_(recordsCounted) {}

  int64_t complete = 0;  // records handed to the sink

  Damage Run() {
    Damage damage;
    ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
      if (!damage) damage = Records<Record>();
    });
    return damage;
  }

 private:
  // Upper bound of records of at least minBytes that the bytes left can hold.
  size_t Fit(int32_t count, size_t minBytes) const {
    return std::min(static_cast<size_t>(count), r_.Left() / minBytes);
  }

  // A negative count means no records; but when a count read after it claims
  // over twice the records the rest of the file can hold (no file cut short
  // looks so), the bytes after the negative one were records (a count written
  // wrong, such as 0xFFFFFFFF): the fault is named there, not where reading
  // would then stop.
  void NoteNegative(Section section, int32_t count) {
    if (count < 0 && !negative_) negative_ = {section, count};
  }
  std::optional<Damage> AfterNegative(int32_t count, size_t minBytes) const {
    if (recordsCounted_ || !negative_ || count <= 0 || !r_.SizeKnown()) return std::nullopt;
    if (static_cast<size_t>(count) / 2 <= r_.Left() / minBytes) return std::nullopt;
    return Damage{std::string("раздел ") + SectionName(negative_->first) +
                      ": неверное число записей (" + std::to_string(negative_->count) + ")",
                  std::string(EnglishSectionName(negative_->first)) +
                      " section: a record count of " + std::to_string(negative_->count)};
  }

  // Stops a walk over counted bytes after the records that count found.
  bool AllCounted() const { return recordsCounted_ && complete == *recordsCounted_; }

  // One section: its count, then its records, each checked for its fixed
  // bytes and, where it has one, its name's length.
  template <class Record>
  Damage Records() {
    constexpr Section section = RecordIndex<Record>();
    constexpr size_t fixedBytes = FixedRecordBytes<Record>();
    if (AllCounted()) return {};
    if (!r_.Has(kMapCountBytes)) return MissingCount(section);
    const int32_t count = r_.I32();
    if (std::optional<Damage> d = AfterNegative(count, fixedBytes)) return *d;
    NoteNegative(section, count);
    if (count > 0) sink_.Reserve(std::type_identity<Record>{}, Fit(count, fixedBytes));
    for (int32_t k = 1; k <= count && !AllCounted(); ++k) {
      const size_t start = r_.Position();
      if (!r_.Has(fixedBytes)) return CutShort(r_, start, section, k, count);
      Record record;  // fields not stored in the file keep their defaults
      auto fields = NewFields();
      VisitFields(record, fields);
      if constexpr (RecordSizeVaries<Record>()) {
        if (fields.badNameLength < 0) {
          return {RecordPlace(section, k, count) + ": неверная длина имени файла (" +
                      std::to_string(fields.badNameLength) + ")",
                  EnglishRecordPlace(section, k, count) + ": a file name length of " +
                      std::to_string(fields.badNameLength)};
        }
        if (fields.nameCutShort) return CutShort(r_, start, section, k, count);
      }
      sink_.Take(record);
      ++complete;
    }
    return {};
  }

  // A reader of the fields for the sink: decoding reads names through the cache.
  auto NewFields() {
    if constexpr (std::is_same_v<Sink, DecodingSink>) {
      return FieldReader{r_, names_};
    } else {
      return FieldSkipper<Reader>{r_};
    }
  }

  struct Negative {
    Section first;
    int32_t count;
  };

  Reader& r_;
  Sink sink_;
  SpriteNameCache names_;
  std::optional<Negative> negative_;
  std::optional<int64_t> recordsCounted_;
};

class ContentsSink : public MapRecordSinkOver<ContentsSink> {
 public:
  explicit ContentsSink(MapContents& out) : out_(out) {}
  template <class Record>
  void ReserveRecords(std::type_identity<Record>, size_t n) {
    RecordsOf<Record>(out_).reserve(n);
  }
  template <class Record>
  void TakeRecord(Record& record) {
    RecordsOf<Record>(out_).push_back(std::move(record));
  }

 private:
  MapContents& out_;
};

constexpr std::array<uint8_t, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};
static_assert(kTextHeadBytes == kUtf8Mark.size() + kMapCountBytes);

bool IsTextCharacter(uint8_t c) {
  return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
}
bool IsJsonSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Quoted(const std::string& fileName) { return "«" + fileName + "»"; }

std::string NotAMap(const std::string& fileName, const std::string& why) {
  return "Файл " + Quoted(fileName) + " не является картой: " + why + ".";
}
std::string EnglishNotAMap(const std::string& fileName, const std::string& why) {
  return fileName + " is not a map: " + why;
}

enum class TextKind { None, Json, Other };
TextKind TextKindInPlaceOfMap(std::span<const uint8_t> head, uint64_t fileBytes);

// "12 байт", "2 байта", "21 байт": the count with the word's form it takes.
std::string ByteCount(uint64_t n) {
  const uint64_t last = n % 10, lastTwo = n % 100;
  const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
  return std::to_string(n) + (few ? " байта" : " байт");
}

// The note on bytes after a complete map, which are no part of it.
MapReport AfterTheMap(uint64_t after, const std::string& fileName) {
  MapReport report;
  if (after == 0) return report;
  report.trailingBytes = after;
  report.note = "В файле " + Quoted(fileName) + " за разделами карты ещё " + ByteCount(after) +
                ": они не часть уровня и не прочитаны.";
  report.englishNote = fileName + ": " + std::to_string(after) +
                       " more bytes follow the map's sections; they are no part of the level "
                       "and were not read";
  return report;
}

template <class Sink, class Reader>
MapReport Parse(Reader& r, const std::string& fileName, Sink sink) {
  if (!r.Has(kEmptyMapBytes)) {
    return {MapStatus::NotAMap,
            NotAMap(fileName, "он короче " + std::to_string(kEmptyMapBytes) + " байт"),
            EnglishNotAMap(fileName,
                           "it is shorter than " + std::to_string(kEmptyMapBytes) + " bytes")};
  }
  // A pipe's size is known only once it has ended: its head is judged then.
  const std::span<const uint8_t> peeked = r.Peek(kTextHeadBytes);
  std::array<uint8_t, kTextHeadBytes> head{};
  std::copy(peeked.begin(), peeked.end(), head.begin());
  const std::span<const uint8_t> headBytes(head.data(), peeked.size());
  // A text given as a map, in both languages; Ok when it is no text.
  const auto textInstead = [&](uint64_t fileBytes) -> MapReport {
    const TextKind text = TextKindInPlaceOfMap(headBytes, fileBytes);
    if (text == TextKind::None) return {};
    return {MapStatus::NotAMap, NotAMap(fileName, TextInPlaceOfMap(headBytes, fileBytes)),
            EnglishNotAMap(fileName, text == TextKind::Json
                                         ? "it is JSON text (tarvelon-map pack makes a map of it)"
                                         : "it is text")};
  };
  const bool sizeKnown = r.SizeKnown();
  if (sizeKnown) {
    if (MapReport text = textInstead(r.Left()); !text.ok()) return text;
  }
  Parser<Sink, Reader> parser(r, sink);
  const Damage damage = parser.Run();
  if (!damage) {
    // A few bytes after the map are noted and the map kept; more than the map
    // itself (and than kTrailingBytesNoted) mean something else that only begins
    // like a map, refused without reading them.
    const uint64_t mapBytes = r.Position();
    const uint64_t limit = std::max<uint64_t>(mapBytes, kTrailingBytesNoted);
    const uint64_t after = r.BytesAfter(limit);
    if (after <= limit) return AfterTheMap(after, fileName);
    const bool exact = r.SizeKnown();  // else the pipe was read no further than limit
    return {
        MapStatus::NotAMap,
        NotAMap(fileName, "его разделы занимают " + ByteCount(mapBytes) + ", а за ними ещё " +
                              (exact ? ByteCount(after) : "больше " + ByteCount(limit))),
        EnglishNotAMap(fileName,
                       "its sections take " + std::to_string(mapBytes) + " bytes, and " +
                           (exact ? std::to_string(after) : "more than " + std::to_string(limit)) +
                           " more follow")};
  }
  if (parser.complete == 0) {
    if (!sizeKnown && r.SizeKnown()) {
      if (MapReport text = textInstead(r.Position() + r.Left()); !text.ok()) return text;
    }
    return {MapStatus::NotAMap, NotAMap(fileName, damage.detail),
            EnglishNotAMap(fileName, damage.english)};
  }
  return {MapStatus::Damaged, "Файл " + Quoted(fileName) + " повреждён: " + damage.detail + ".",
          fileName + " is damaged: " + damage.english};
}

}  // namespace

std::string TextInPlaceOfMap(std::span<const uint8_t> head, uint64_t fileBytes) {
  switch (TextKindInPlaceOfMap(head, fileBytes)) {
    case TextKind::Json:
      return "это текст JSON (карту из него делает команда «tarvelon-map pack»)";
    case TextKind::Other:
      return "это текст";
    default:
      return {};
  }
}

namespace {

TextKind TextKindInPlaceOfMap(std::span<const uint8_t> head, uint64_t fileBytes) {
  if (head.size() < kMapCountBytes || fileBytes < kEmptyMapBytes) return TextKind::None;
  // Every sprite record takes its fixed bytes at least, after the three counts.
  const uint32_t count = LittleEndianU32(head.data());
  if (count <= (fileBytes - kEmptyMapBytes) / kSpriteRecordFixedBytes) return TextKind::None;
  std::span<const uint8_t> text = head;
  if (head.size() >= kUtf8Mark.size() &&
      std::equal(kUtf8Mark.begin(), kUtf8Mark.end(), head.begin()))
    text = head.subspan(kUtf8Mark.size());
  if (text.size() < kMapCountBytes) return TextKind::None;
  text = text.first(kMapCountBytes);
  if (!std::all_of(text.begin(), text.end(), IsTextCharacter)) return TextKind::None;
  const auto first = std::find_if_not(text.begin(), text.end(), IsJsonSpace);
  if (first != text.end() && *first == '{') return TextKind::Json;
  return TextKind::Other;
}

}  // namespace

MapReport ParseMapInto(std::span<const uint8_t> bytes, const std::string& fileName,
                       MapRecordSink& sink) {
  ByteReader r(bytes);
  return Parse(r, fileName, DecodingSink{sink});
}

MapReport CountMapRecords(std::span<const uint8_t> bytes, const std::string& fileName,
                          MapRecordCounts& counts) {
  counts = MapRecordCounts{};
  ByteReader r(bytes);
  return Parse(r, fileName, CountingSink{counts});
}

MapReport CountMapRecords(FileBlockReader& file, const std::string& fileName,
                          MapRecordCounts& counts) {
  counts = MapRecordCounts{};
  return Parse(file, fileName, CountingSink{counts});
}

MapReport CountMapRecords(FilePrefixReader& file, const std::string& fileName,
                          MapRecordCounts& counts) {
  counts = MapRecordCounts{};
  return Parse(file, fileName, CountingSink{counts});
}

void DecodeCountedRecords(std::span<const uint8_t> bytes, const MapRecordCounts& counts,
                          MapRecordSink& sink) {
  ByteReader r(bytes);
  Parser<DecodingSink, ByteReader>(r, DecodingSink{sink}, counts.Total()).Run();
}

MapReport ReadMapFile(const std::string& path, MapContents& out) {
  out = MapContents{};
  ContentsSink sink(out);
  return ReadMapFileInto(path, sink);
}

MapReport ParseMap(std::span<const uint8_t> bytes, const std::string& fileName, MapContents& out) {
  out = MapContents{};
  ContentsSink sink(out);
  return ParseMapInto(bytes, fileName, sink);
}

void SendMapContents(const MapContents& contents, MapRecordSink& sink) {
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    Record record;  // the sink may move from it
    for (const Record& stored : RecordsOf<Record>(contents)) {
      record = stored;
      sink.Take(record);
    }
  });
}
