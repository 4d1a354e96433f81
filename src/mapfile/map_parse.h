// The map reader's core, shared by ParseMap (records into MapContents) and
// LoadMap (records straight into the systems, no intermediate copy).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "mapfile/file_block_reader.h"
#include "mapfile/file_prefix_reader.h"
#include "mapfile/map_file.h"

// Receives each complete record of one type, in file order.
template <class Record>
class RecordSinkOf {
 public:
  virtual ~RecordSinkOf() = default;
  // An upper bound on the records of this type that can follow, derived from
  // the bytes left, never from a count.
  virtual void Reserve(std::type_identity<Record>, size_t) {}
  virtual void Take(Record& record) = 0;  // may move from record
};

template <class... Records>
class RecordSinkOfEach : public RecordSinkOf<Records>... {
 public:
  using RecordSinkOf<Records>::Reserve...;
  using RecordSinkOf<Records>::Take...;
};

// Receives each complete record in file order, of every kind.
using MapRecordSink = LevelRecordKinds::Apply<RecordSinkOfEach>;

namespace map_sink_detail {
// One link per record type, each overriding that type's members with Sink's
// templates; the last link is the sink itself.
template <class Sink, class... Records>
class Links : public MapRecordSink {};
template <class Sink, class Record, class... Rest>
class Links<Sink, Record, Rest...> : public Links<Sink, Rest...> {
 public:
  using Links<Sink, Rest...>::Reserve;
  using Links<Sink, Rest...>::Take;
  void Reserve(std::type_identity<Record> type, size_t n) final {
    if constexpr (requires(Sink & sink) { sink.ReserveRecords(type, n); })
      static_cast<Sink&>(*this).ReserveRecords(type, n);
  }
  void Take(Record& record) final { static_cast<Sink&>(*this).TakeRecord(record); }
};
template <class Sink>
struct LinksOf {
  template <class... Records>
  using Chain = Links<Sink, Records...>;
};
}  // namespace map_sink_detail

// A sink written once for every kind: Sink derives from this and has public
// templates TakeRecord(Record&) and, if it reserves,
// ReserveRecords(std::type_identity<Record>, size_t); a kind it treats apart
// gets an overload of its own.
template <class Sink>
using MapRecordSinkOver = LevelRecordKinds::Apply<map_sink_detail::LinksOf<Sink>::template Chain>;

// A text file given where a map is expected (most often a level's JSON) would
// read as a first sprite record "1 of 572525179" cut short. It counts as text
// only when that count cannot fit in the file and the bytes it is made of are
// text characters, so a damaged map, also one cut short, keeps the message that
// says where. head: the file's first bytes (kTextHeadBytes, fewer if it is
// shorter); fileBytes: its size. Returns what the file is instead of a map, for
// the "not a map" message, or an empty string.
constexpr size_t kTextHeadBytes = 3 + kMapCountBytes;  // a UTF-8 mark, then the count
std::string TextInPlaceOfMap(std::span<const uint8_t> head, uint64_t fileBytes);

// Reads the sections; stops after the last complete record when the
// bytes run out or a record is malformed. Bytes after a complete map are noted
// (MapReport::note), or when they outnumber the map's the bytes are no map.
// fileName is used only in messages.
MapReport ParseMapInto(std::span<const uint8_t> bytes, const std::string& fileName,
                       MapRecordSink& sink);

// Records of each kind, in the kinds' order.
struct MapRecordCounts {
  std::array<int64_t, kRecordKindCount> bySection{};
  template <class Record>
  int64_t& Of() {
    return bySection[RecordIndex<Record>()];
  }
  template <class Record>
  int64_t Of() const {
    return bySection[RecordIndex<Record>()];
  }
  int64_t Total() const {
    int64_t total = 0;
    for (const int64_t count : bySection) total += count;
    return total;
  }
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
