// The .map level file: little-endian, no header, a counted section per kind
// (sprites 60+L bytes each, generators 37, guns 32). Reading works on the bytes
// with a bounds check before every field, so a damaged file never reads past its
// end nor allocates from a count it claims; writing is atomic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "level/level.h"
#include "level/record_kinds.h"
#include "mapfile/map_records.h"

// Record sizes in the file, in bytes.
constexpr size_t kMapCountBytes = 4;
constexpr size_t kSpriteRecordFixedBytes = FixedRecordBytes<TXObject>();  // plus the name
constexpr size_t kGeneratorRecordBytes = FixedRecordBytes<TGenerator>();
constexpr size_t kGunRecordBytes = FixedRecordBytes<TGun>();
static_assert(kSpriteRecordFixedBytes == 60 && kGeneratorRecordBytes == 37 && kGunRecordBytes == 32,
              "the layout the game reads");
constexpr size_t kEmptyMapBytes = kRecordKindCount * kMapCountBytes;

enum class MapStatus {
  Ok,          // read or written completely
  Damaged,     // complete records before the damage were read; message says where
  NotAMap,     // nothing usable: shorter than the counts, or damaged before any record
  CannotOpen,  // the file could not be opened or read; message carries the system's reason
  WriteFailed  // the save failed; the previous file is intact
};

struct MapReport {
  MapReport() = default;
  // english may be left out where only the editor shows the report.
  MapReport(MapStatus s, std::string m, std::string e = {})
      : status(s), message(std::move(m)), english(std::move(e)) {}

  MapStatus status = MapStatus::Ok;
  std::string message;  // for the user: names the file, the section and the record
  std::string english;  // the same in English, for the map tool's scripts and logs
  // A complete map (Ok) followed by bytes that are no part of it: how many, and
  // the note for the user that says so (and in English). The level is read whole
  // all the same.
  uint64_t trailingBytes = 0;
  std::string note;
  std::string englishNote;
  bool ok() const { return status == MapStatus::Ok; }
  const std::string& InEnglish() const { return english.empty() ? message : english; }
  const std::string& NoteInEnglish() const { return englishNote.empty() ? note : englishNote; }
};

// More bytes than this after a map, and more than the map's own, and the file is
// no map: whatever it is, it only begins like one. Fewer are noted.
constexpr uint64_t kTrailingBytesNoted = 1 << 20;

// Byte image of the level's lists, records in list order.
std::vector<uint8_t> EncodeMap(const Level& level);
std::vector<uint8_t> EncodeMap(const MapContents& contents);
// Parses a byte image; fileName is used only in messages.
MapReport ParseMap(std::span<const uint8_t> bytes, const std::string& fileName, MapContents& out);
// Reads and parses a file; touches no system.
MapReport ReadMapFile(const std::string& path, MapContents& out);
// Files the records into the level's lists (which the caller has emptied) as
// each kind adds one (RecordKind::kAdd): sprites get their catalogue entry by
// FileName, guns of version 1 the standard look.
void AddMapContents(const MapContents& contents, Level& level);

// Whether a save that replaces a file keeps the file it replaces as NAME.bak.
enum class Backup { Skip, KeepPrevious };
constexpr const char* kBackupSuffix = ".bak";

// Writes to a temporary file in the same folder, fsyncs it, renames it over path.
// With Backup::KeepPrevious the replaced file becomes path + ".bak" (one
// generation) just before the rename; a failed save leaves both as they were.
MapReport WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                              Backup backup = Backup::Skip);
// The level's live objects, written in chunks as they are encoded.
MapReport SaveMap(const std::string& path, const Level& level, Backup backup = Backup::Skip);
// The records as they are (a copy of a level); written like the above.
MapReport SaveMap(const std::string& path, const MapContents& contents,
                  Backup backup = Backup::Skip);
// What File > Load does: reads the whole file first; a file that cannot be
// opened or is no map leaves the level untouched, otherwise (also a damaged
// file) its objects are replaced by the file's complete records, filed as
// AddMapContents files them.
MapReport LoadMap(const std::string& path, Level& level);
