// The map writer's core, shared by EncodeMap (one buffer of the exact size) and
// SaveMap (mapfile/chunked_file_output.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mapfile/map_file.h"

struct MapRecords {
  std::span<const TXObject> sprites;
  std::span<const TGenerator> generators;
  std::span<const TGun> guns;
};

// The live objects of the three systems, in list order.
MapRecords LiveRecords(const T_XObject_System& sprites, const T_Generator_System& generators,
                       const TGun_System& guns);
MapRecords LiveRecords(const Level& level);
size_t EncodedSize(const MapRecords& records);

// Destination of the encoder: gives room for the next n bytes, all of which
// the encoder then fills.
class MapByteOutput {
 public:
  virtual ~MapByteOutput() = default;
  virtual uint8_t* Room(size_t n) = 0;
};

void EncodeRecords(const MapRecords& records, MapByteOutput& out);

// The same image in pieces, for a writer that has the sprites in parts: the
// sprite count, each part's sprite records, then the generators and the guns,
// each with its count.
void EncodeCount(size_t count, MapByteOutput& out);
void EncodeSpriteRecords(std::span<const TXObject> sprites, MapByteOutput& out);
size_t EncodedSpriteRecordBytes(std::span<const TXObject> sprites);
void EncodeGeneratorsAndGuns(std::span<const TGenerator> generators, std::span<const TGun> guns,
                             MapByteOutput& out);
