// Map files on disk: reading in one go, filing records into the systems, saving.
#include "mapfile/map_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "mapfile/chunked_file_output.h"
#include "mapfile/file_block_reader.h"
#include "mapfile/file_io.h"
#include "mapfile/file_prefix_reader.h"
#include "mapfile/map_encode.h"
#include "mapfile/map_parse.h"
#include "platform/cp1251.h"

namespace {

// FindCatalogueEntry's answer (by the CP1251 reading of the name, then by its
// exact bytes) from an open-addressing table with a cheap hash, so a level of
// many distinct names costs a few nanoseconds per name, not a catalogue scan.
class CatalogueEntryLookup {
 public:
  explicit CatalogueEntryLookup(const T_XObject_System& system) {
    size_t size = 4;
    while (size < 2 * static_cast<size_t>(std::max(system.CatalogueCount, 0))) size *= 2;
    slots_.resize(size);
    for (int32_t i = 0; i < system.CatalogueCount; ++i) {
      Slot& slot = Find(system.CatalogueNames[i]);
      slot = {system.CatalogueNames[i], i, true};  // later entries win
    }
  }
  int32_t operator()(const std::string& fileName) const {
    // An ASCII name reads the same either way: one look-up.
    const bool ascii = std::all_of(fileName.begin(), fileName.end(),
                                   [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (!ascii) {
      if (const auto utf8 = Cp1251ToUtf8Exactly(fileName)) {
        if (const int32_t entry = Exactly(*utf8); entry != kNotInCatalogue) return entry;
      }
    }
    return Exactly(fileName);
  }

 private:
  int32_t Exactly(std::string_view name) const {
    const Slot& slot = const_cast<CatalogueEntryLookup*>(this)->Find(name);
    return slot.used ? slot.entry : kNotInCatalogue;
  }

  struct Slot {
    std::string_view name;
    int32_t entry = kNotInCatalogue;
    bool used = false;
  };

  static uint64_t Load8(const char* p, size_t n) {
    uint64_t v = 0;
    std::memcpy(&v, p, std::min<size_t>(n, 8));
    return v;
  }
  // Mixes the length and the first and last eight bytes: names differ there.
  static uint64_t Hash(std::string_view s) {
    const size_t n = s.size();
    uint64_t h = (n + 1) * 0x9E3779B97F4A7C15ull;
    h ^= Load8(s.data(), n) * 0xC2B2AE3D27D4EB4Full;
    h = (h << 31) | (h >> 33);
    if (n > 8) h ^= Load8(s.data() + n - 8, 8) * 0x165667B19E3779F9ull;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
  }
  // The slot holding name, or the empty slot where it would go.
  Slot& Find(std::string_view name) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      if (!slots_[i].used || slots_[i].name == name) return slots_[i];
    }
  }

  std::vector<Slot> slots_;  // at most half full, so Find always ends
};

// The catalogue entry of each distinct sprite name, asked of the catalogue once
// and then found by the handle alone: a multiply and a compare per sprite, where
// a node-based map divided and followed pointers.
class EntryByName {
 public:
  explicit EntryByName(const T_XObject_System& system) : catalogue_(system) {}

  int32_t operator()(SpriteName name) {
    if (!slots_.empty()) {
      if (const Slot& known = Find(name); known.used) return known.entry;
    }
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot& slot = Find(name);
    slot = {name, catalogue_(name.str()), true};
    ++used_;
    return slot.entry;
  }

 private:
  struct Slot {
    SpriteName name;
    int32_t entry = kNotInCatalogue;
    bool used = false;
  };
  static constexpr size_t kFirstSlots = 16;

  Slot& Find(SpriteName name) {
    const size_t mask = slots_.size() - 1;
    const uint64_t spread = std::hash<SpriteName>()(name) * 0x9E3779B97F4A7C15ull;
    for (size_t i = (spread >> 32) & mask;; i = (i + 1) & mask) {
      if (!slots_[i].used || slots_[i].name == name) return slots_[i];
    }
  }
  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, {});
    slots_.resize(old.empty() ? kFirstSlots : 2 * old.size());
    for (const Slot& slot : old) {
      if (slot.used) Find(slot.name) = slot;
    }
  }

  CatalogueEntryLookup catalogue_;
  std::vector<Slot> slots_;  // open addressing, at most half full
  size_t used_ = 0;
};

// Room for n more records, so the list's 100-record steps never reallocate.
template <class List>
void ReserveFor(List& list, size_t n) {
  const size_t wanted = static_cast<size_t>(std::max(list.Count, 0)) + n + kObjectGrowStep;
  if (wanted <= list.Items.capacity()) return;
  list.Items.reserve(wanted);
  AdviseHugePages(list.Items.data() + list.Items.size(),
                  (list.Items.capacity() - list.Items.size()) * sizeof(list.Items[0]));
}

// Files records into a level's lists: sprites get their catalogue entry by
// FileName, every record is added as its kind adds one.
class SystemsSink : public MapRecordSinkOver<SystemsSink> {
 public:
  explicit SystemsSink(Level& level) : level_(level), entries_(level.SpriteSystem) {}

  template <class Record>
  void ReserveRecords(std::type_identity<Record>, size_t n) {
    ReserveFor(level_.*RecordKind<Record>::kSystem, n);
  }
  template <class Record>
  void TakeRecord(Record& record) {
    RecordKind<Record>::kAdd(level_.*RecordKind<Record>::kSystem, record);
  }
  void TakeRecord(TXObject& sprite) {
    sprite.CatalogueIndex = entries_(sprite.FileName);
    AddSprite(level_.SpriteSystem, sprite);
  }

 private:
  Level& level_;
  EntryByName entries_;
};

// Replaces the level's objects with the records, emptying its lists only when
// the first record arrives (or Begin is called for a map without records), so
// bytes that turn out to be no map leave the level as it was. Records go
// straight into the lists: a large level is never held twice.
class ReplacingSink : public MapRecordSinkOver<ReplacingSink> {
 public:
  explicit ReplacingSink(Level& level) : level_(level) {}

  template <class Record>
  void ReserveRecords(std::type_identity<Record> type, size_t n) {
    if (into_) {
      into_->Reserve(type, n);
    } else {
      reserved_[RecordIndex<Record>()] = n;
    }
  }
  template <class Record>
  void TakeRecord(Record& record) {
    Begun().Take(record);
  }

  void Begin() { Begun(); }

 private:
  SystemsSink& Begun() {
    if (!into_) {
      level_.Clear();
      into_.emplace(level_);
      ForEachRecordKind([this]<class Record>(std::type_identity<Record> type) {
        into_->Reserve(type, reserved_[RecordIndex<Record>()]);
      });
    }
    return *into_;
  }

  Level& level_;
  std::optional<SystemsSink> into_;
  size_t reserved_[kRecordKindCount] = {};
};

MapReport SaveRecords(const std::string& path, const MapRecords& records, Backup backup) {
  return WriteFileAtomicallyWith(
      path,
      [&records](int fd) {
        ChunkedFileOutput out(fd);
        EncodeRecords(records, out);
        return out.Finish();
      },
      backup);
}

MapReport CannotOpen(const std::string& path, int error) {
  return {MapStatus::CannotOpen,
          "Не могу открыть файл «" + path + "»: " + SystemReason(error) + ".",
          "cannot open " + path + ": " + SystemReason(error)};
}

}  // namespace

MapReport SaveMap(const std::string& path, const MapContents& contents, Backup backup) {
  return SaveRecords(path, ContentsRecords(contents), backup);
}

MapReport ReadMapFileInto(const std::string& path, MapRecordSink& sink) {
  // Counted first, so nothing reaches the sink from bytes that turn out to be
  // no map; the walk over the bytes just read costs little beside the read.
  FilePrefixReader file;
  if (const int error = file.Open(path)) return CannotOpen(path, error);
  MapRecordCounts counts;
  const MapReport report = CountMapRecords(file, path, counts);
  if (file.error() != 0) return CannotOpen(path, file.error());
  if (report.status == MapStatus::Ok || report.status == MapStatus::Damaged)
    DecodeCountedRecords(file.ReadSoFar(), counts, sink);
  return report;
}

MapReport CountMapFileRecords(const std::string& path, MapRecordCounts& counts, size_t blockBytes) {
  counts = MapRecordCounts{};
  FilePrefixReader stream(blockBytes);
  if (const int error = stream.Open(path)) return CannotOpen(path, error);
  if (!stream.SizeKnown()) {  // a pipe or a device: kept only as far as its map reaches
    const MapReport report = CountMapRecords(stream, path, counts);
    if (stream.error() == 0) return report;
    counts = MapRecordCounts{};
    return CannotOpen(path, stream.error());
  }
  // A file is walked in blocks through one small buffer, its names skipped.
  FileBlockReader file(blockBytes);
  if (const int error = file.Open(path)) return CannotOpen(path, error);
  const MapReport report = CountMapRecords(file, path, counts);
  if (file.error() == 0) return report;
  counts = MapRecordCounts{};
  return CannotOpen(path, file.error());
}

void AddMapContents(const MapContents& contents, Level& level) {
  SystemsSink sink(level);
  ForEachRecordList(contents, [&sink]<class Record>(const std::vector<Record>& records) {
    sink.Reserve(std::type_identity<Record>{}, records.size());
  });
  SendMapContents(contents, sink);
}

MapReport SaveMap(const std::string& path, const Level& level, Backup backup) {
  return SaveRecords(path, LiveRecords(level), backup);
}

MapReport LoadMap(const std::string& path, Level& level) {
  // A level is a file: a pipe would hold the window until someone writes to it,
  // a device like /dev/zero would be read without end.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return {MapStatus::CannotOpen, "Не могу открыть файл «" + path + "»: это не обычный файл.",
            "cannot open " + path + ": not a regular file"};
  ReplacingSink sink(level);
  const MapReport report = ReadMapFileInto(path, sink);
  if (report.status == MapStatus::Ok || report.status == MapStatus::Damaged) sink.Begin();
  return report;
}
