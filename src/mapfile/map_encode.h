// The map writer's core, shared by EncodeMap (one buffer of the exact size) and
// SaveMap (a small buffer written out as it fills, so a large level is never
// held twice in memory).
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
size_t EncodedSize(const MapRecords& records);

// Destination of the encoder: gives room for the next n bytes, all of which
// the encoder then fills.
class MapByteOutput {
 public:
  virtual ~MapByteOutput() = default;
  virtual uint8_t* Room(size_t n) = 0;
};

void EncodeRecords(const MapRecords& records, MapByteOutput& out);
