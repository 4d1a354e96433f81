// The map writer's core, shared by EncodeMap (one buffer of the exact size) and
// SaveMap (mapfile/chunked_file_output.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "mapfile/map_file.h"

// The live objects of the level's lists, in list order.
MapRecords LiveRecords(const Level& level);
// The records a level's copy holds, as they are.
MapRecords ContentsRecords(const MapContents& contents);
size_t EncodedSize(const MapRecords& records);

// Destination of the encoder: gives room for the next n bytes, all of which
// the encoder then fills.
class MapByteOutput {
 public:
  virtual ~MapByteOutput() = default;
  virtual uint8_t* Room(size_t n) = 0;
};

void EncodeRecords(const MapRecords& records, MapByteOutput& out);
