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

struct FieldWriter {
  ByteWriter w;
  void Float(const char*, float v) { w.F32(v); }
  void Int(const char*, int32_t v) { w.I32(v); }
  void Flag(const char*, bool v) { w.U8(v ? 1 : 0); }
  void Name(const char*, const SpriteName& v) {
    w.I32(static_cast<int32_t>(v.size()));
    w.Bytes(v.view());
  }
};

template <class Record>
void WriteRecords(MapByteOutput& out, std::span<const Record> records, size_t fixedBytes) {
  for (const Record& record : records) {
    size_t bytes = fixedBytes;
    if constexpr (std::is_same_v<Record, TXObject>) bytes += record.FileName.size();
    FieldWriter fields{ByteWriter(out.Room(bytes))};
    VisitFields(record, fields);
  }
}

template <class Record>
void WriteSection(MapByteOutput& out, std::span<const Record> records, size_t fixedBytes) {
  WriteCount(out, records.size());
  WriteRecords(out, records, fixedBytes);
}

template <class List>
auto LiveItems(const List& list) {
  return std::span(list.Items.data(), static_cast<size_t>(std::max(list.Count, 0)));
}

// Fills one vector sized beforehand to the exact image size.
class VectorOutput : public MapByteOutput {
 public:
  explicit VectorOutput(std::vector<uint8_t>& bytes) : next_(bytes.data()) {}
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

MapRecords LiveRecords(const T_XObject_System& sprites, const T_Generator_System& generators,
                       const TGun_System& guns) {
  return {LiveItems(sprites), LiveItems(generators), LiveItems(guns)};
}

MapRecords LiveRecords(const Level& level) {
  return LiveRecords(level.SpriteSystem, level.GeneratorSystem, level.GunSystem);
}

size_t EncodedSize(const MapRecords& records) {
  return kEmptyMapBytes + EncodedSpriteRecordBytes(records.sprites) +
         records.generators.size() * kGeneratorRecordBytes + records.guns.size() * kGunRecordBytes;
}

void EncodeRecords(const MapRecords& records, MapByteOutput& out) {
  WriteSection(out, records.sprites, kSpriteRecordFixedBytes);
  EncodeGeneratorsAndGuns(records.generators, records.guns, out);
}

void EncodeCount(size_t count, MapByteOutput& out) { WriteCount(out, count); }

void EncodeSpriteRecords(std::span<const TXObject> sprites, MapByteOutput& out) {
  WriteRecords(out, sprites, kSpriteRecordFixedBytes);
}

size_t EncodedSpriteRecordBytes(std::span<const TXObject> sprites) {
  size_t size = sprites.size() * kSpriteRecordFixedBytes;
  for (const TXObject& s : sprites) size += s.FileName.size();
  return size;
}

void EncodeGeneratorsAndGuns(std::span<const TGenerator> generators, std::span<const TGun> guns,
                             MapByteOutput& out) {
  WriteSection(out, generators, kGeneratorRecordBytes);
  WriteSection(out, guns, kGunRecordBytes);
}

std::vector<uint8_t> EncodeMap(const T_XObject_System& sprites,
                               const T_Generator_System& generators, const TGun_System& guns) {
  return EncodeToVector(LiveRecords(sprites, generators, guns));
}

std::vector<uint8_t> EncodeMap(const MapContents& contents) {
  return EncodeToVector({contents.sprites, contents.generators, contents.guns});
}
