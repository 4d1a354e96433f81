// The map reader's core, shared by ParseMap (records into MapContents) and
// LoadMap (records straight into the systems, no intermediate copy).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "mapfile/file_block_reader.h"
#include "mapfile/file_prefix_reader.h"
#include "mapfile/map_file.h"

// Receives each complete record in file order. Reserve gets an upper bound on
// the records that can follow, derived from the bytes left, never from a count.
class MapRecordSink {
 public:
  virtual ~MapRecordSink() = default;
  virtual void ReserveSprites(size_t) {}
  virtual void ReserveGenerators(size_t) {}
  virtual void ReserveGuns(size_t) {}
  virtual void Sprite(TXObject& sprite) = 0;  // may move from sprite
  virtual void Generator(const TGenerator& generator) = 0;
  virtual void Gun(const TGun& gun) = 0;
};

// A text file given where a map is expected (most often a level's JSON) would
// read as a first sprite record "1 of 572525179" cut short. It counts as text
// only when that count cannot fit in the file and the bytes it is made of are
// text characters, so a damaged map, also one cut short, keeps the message that
// says where. head: the file's first bytes (kTextHeadBytes, fewer if it is
// shorter); fileBytes: its size. Returns what the file is instead of a map, for
// the "not a map" message, or an empty string.
constexpr size_t kTextHeadBytes = 3 + kMapCountBytes;  // a UTF-8 mark, then the count
std::string TextInPlaceOfMap(std::span<const uint8_t> head, uint64_t fileBytes);

// Reads the three sections; stops after the last complete record when the
// bytes run out or a record is malformed. Bytes after a complete map are noted
// (MapReport::note), or when they outnumber the map's the bytes are no map.
// fileName is used only in messages.
MapReport ParseMapInto(std::span<const uint8_t> bytes, const std::string& fileName,
                       MapRecordSink& sink);

struct MapRecordCounts {
  int64_t sprites = 0, generators = 0, guns = 0;
};
// The records ParseMapInto would hand over, counted, with the same report.
MapReport CountMapRecords(std::span<const uint8_t> bytes, const std::string& fileName,
                          MapRecordCounts& counts);
MapReport CountMapRecords(FileBlockReader& file, const std::string& fileName,
                          MapRecordCounts& counts);
// The same, keeping in memory every byte it reads (and reading no further).
MapReport CountMapRecords(FilePrefixReader& file, const std::string& fileName,
                          MapRecordCounts& counts);
// Hands sink the records that a count over bytes has found in them, judged to
// be a map, damaged or not (bytes: what that count read, from the file's start).
void DecodeCountedRecords(std::span<const uint8_t> bytes, const MapRecordCounts& counts,
                          MapRecordSink& sink);
// The same for a file, read block by block (blockBytes: the most read at a time).
MapReport CountMapFileRecords(const std::string& path, MapRecordCounts& counts,
                              size_t blockBytes = FileBlockReader::kBlockBytes);

// Reads the file as far as its map reaches, counting, then parses those bytes
// into sink: a file far longer than its map (or an endless device) costs what
// the map needs. The one read path of the editor's load and the map tool.
MapReport ReadMapFileInto(const std::string& path, MapRecordSink& sink);
// Hands the records to sink in file order, as the reader would.
void SendMapContents(const MapContents& contents, MapRecordSink& sink);
