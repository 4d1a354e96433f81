// Writing the byte image: fields in table order, little-endian.
#include "mapfile/map_encode.h"

#include <algorithm>

#include "mapfile/byte_cursor.h"

namespace {

void WriteSprite(ByteWriter& w, const TXObject& s) {
  w.F32(s.X);
  w.F32(s.Y);
  w.F32(s.Z);
  w.F32(s.TargetX);
  w.F32(s.TargetY);
  w.F32(s.TargetZ);
  w.F32(s.Speed);
  w.F32(s.Angle);
  w.F32(s.Spin);
  w.F32(s.Aspect);
  w.F32(s.Width);
  w.F32(s.Height);
  w.I32(s.Row);
  w.I32(s.Slot);
  w.I32(static_cast<int32_t>(s.FileName.size()));
  w.Bytes(s.FileName);
}

void WriteGenerator(ByteWriter& w, const TGenerator& g) {
  w.F32(g.X);
  w.F32(g.Y);
  w.F32(g.Z);
  w.U8(g.RandomX ? 1 : 0);
  w.I32(g.Kind);
  w.I32(g.Variant);
  w.I32(g.Frequency);
  w.I32(g.Quantity);
  w.I32(g.Row);
  w.I32(g.Slot);
}

void WriteGun(ByteWriter& w, const TGun& g) {
  w.F32(g.X);
  w.F32(g.Y);
  w.F32(g.Z);
  w.I32(g.Version);
  w.F32(g.Width);
  w.F32(g.Height);
  w.I32(g.Row);
  w.I32(g.Slot);
}

void WriteCount(MapByteOutput& out, size_t count) {
  ByteWriter(out.Room(kMapCountBytes)).I32(static_cast<int32_t>(count));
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

size_t EncodedSize(const MapRecords& records) {
  size_t size = kEmptyMapBytes + records.generators.size() * kGeneratorRecordBytes +
                records.guns.size() * kGunRecordBytes +
                records.sprites.size() * kSpriteRecordFixedBytes;
  for (const TXObject& s : records.sprites) size += s.FileName.size();
  return size;
}

void EncodeRecords(const MapRecords& records, MapByteOutput& out) {
  WriteCount(out, records.sprites.size());
  for (const TXObject& s : records.sprites) {
    ByteWriter w(out.Room(kSpriteRecordFixedBytes + s.FileName.size()));
    WriteSprite(w, s);
  }
  WriteCount(out, records.generators.size());
  for (const TGenerator& g : records.generators) {
    ByteWriter w(out.Room(kGeneratorRecordBytes));
    WriteGenerator(w, g);
  }
  WriteCount(out, records.guns.size());
  for (const TGun& g : records.guns) {
    ByteWriter w(out.Room(kGunRecordBytes));
    WriteGun(w, g);
  }
}

std::vector<uint8_t> EncodeMap(const T_XObject_System& sprites,
                               const T_Generator_System& generators, const TGun_System& guns) {
  return EncodeToVector(LiveRecords(sprites, generators, guns));
}

std::vector<uint8_t> EncodeMap(const MapContents& contents) {
  return EncodeToVector({contents.sprites, contents.generators, contents.guns});
}
