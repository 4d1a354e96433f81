// Writing the byte image: fields in table order, little-endian.
#include "mapfile/map_encode.h"

#include <algorithm>
#include <type_traits>

#include "mapfile/byte_cursor.h"
#include "mapfile/map_records.h"

namespace {

void WriteCount(MapByteOutput& out, size_t count) {
  ByteWriter(out.Room(kMapCountBytes)).I32(static_cast<int32_t>(count));
}

// VisitFields calls one method per field, and w moves on with each write, so the visiting order is
// the file layout.
struct FieldWriter {
  ByteWriter w;
  void Float(const char*, float v) { w.F32(v); }
  void Int(const char*, int32_t v) { w.I32(v); }
  void Flag(const char*, bool v) { w.U8(v ? 1 : 0); }
  // The length goes first and no terminator follows; the reader depends on that length to find the
  // next field.
  void Name(const char*, const SpriteName& v) {
    w.I32(static_cast<int32_t>(v.size()));
    w.Bytes(v.view());
  }
};

template <class Record>
void WriteSection(MapByteOutput& out, std::span<const Record> records) {
  WriteCount(out, records.size());
  constexpr size_t kFixedBytes = FixedRecordBytes<Record>();
  for (const Record& record : records) {
    // Room must be asked for exactly what VisitFields will write: a sprite named "a.png" takes 60
    // + 5 = 65 bytes.
    size_t bytes = kFixedBytes;
    if constexpr (RecordSizeVaries<Record>()) {
      NameBytes names;
      VisitFields(record, names);
      bytes += names.bytes;
    }
    FieldWriter fields{ByteWriter(out.Room(bytes))};
    VisitFields(record, fields);
  }
}

// Must agree with WriteSection byte for byte, except for the count, which EncodedSize adds.
template <class Record>
size_t SectionBytes(std::span<const Record> records) {
  size_t bytes = records.size() * FixedRecordBytes<Record>();
  if constexpr (RecordSizeVaries<Record>()) {
    for (const Record& record : records) {
      NameBytes names;
      VisitFields(record, names);
      bytes += names.bytes;
    }
  }
  return bytes;
}

template <class List>
auto LiveItems(const List& list) {
  // Only the first Count items are live; a negative Count gives an empty span.
  return std::span(list.Items.data(), static_cast<size_t>(std::max(list.Count, 0)));
}

// Fills one vector sized beforehand to the exact image size.
class VectorOutput : public MapByteOutput {
 public:
  explicit VectorOutput(std::vector<uint8_t>& bytes) : next_(bytes.data()) {}
  // Hands out consecutive stretches and relies on EncodedSize having sized the vector for all of
  // them.
  uint8_t* Room(size_t n) override {
    uint8_t* room = next_;
    next_ += n;
    return room;
  }

 private:
  uint8_t* next_;
};

std::vector<uint8_t> EncodeToVector(const MapRecords& records) {
  std::vector<uint8_t> bytes(EncodedSize(records));
  VectorOutput out(bytes);
  EncodeRecords(records, out);
  return bytes;
}

}  // namespace

// The result views the level's lists without copying them, so they must stay unchanged while it is
// in use.
MapRecords LiveRecords(const Level& level) {
  MapRecords records;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    RecordsOf<Record>(records) = LiveItems(level.*RecordKind<Record>::kSystem);
  });
  return records;
}

MapRecords ContentsRecords(const MapContents& contents) {
  MapRecords records;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    RecordsOf<Record>(records) = RecordsOf<Record>(contents);
  });
  return records;
}

size_t EncodedSize(const MapRecords& records) {
  // Starts with the counts, which are written even for empty sections: a level holding one gun
  // takes 12 + 32 = 44 bytes.
  size_t bytes = kEmptyMapBytes;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    bytes += SectionBytes(RecordsOf<Record>(records));
  });
  return bytes;
}

// Sections carry no tag, so this order of kinds is what tells a reader which section is which.
void EncodeRecords(const MapRecords& records, MapByteOutput& out) {
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    WriteSection(out, RecordsOf<Record>(records));
  });
}

std::vector<uint8_t> EncodeMap(const Level& level) { return EncodeToVector(LiveRecords(level)); }

std::vector<uint8_t> EncodeMap(const MapContents& contents) {
  return EncodeToVector(ContentsRecords(contents));
}
