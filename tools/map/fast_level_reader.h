// The level's JSON read straight off its text, a block at a time, with no JSON
// tree: made for the text dump writes (the three sections, each record's
// fields in the order of mapfile/map_records.h), yet it takes any spacing.
// A record in another form (fields reordered, repeated or missing, raw
// non-ASCII characters, numbers it cannot convert exactly itself) goes through
// RecordFromJson, the general reader's own rules. Any other layout of the
// level and any error give nothing: the caller then reads the whole text with
// ParseMapJsonByTrees, which gives the message. What it returns is what
// ParseMapJsonByTrees returns for the same text.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>

#include "mapfile/map_file.h"

constexpr size_t kLevelTextBlockBytes = 1 << 20;

// Reads up to count bytes of the text into to; 0 at its end.
using TextRead = std::function<size_t(char* to, size_t count)>;

// A level's text read in two parts, one on each core, split between two records
// of its sprites: the first part ends after the comma that follows a sprite
// record, the second begins (spaces allowed) at the next one.
enum class LevelTextPart { Whole, UpToSpriteRecord, FromSpriteRecord };

// What one part holds. A section begun in the second part replaces the one of
// the same name in the first, as a later section does in a whole text; the
// sprites the second part goes on with belong after the first part's.
struct LevelPart {
  MapContents contents;
  unsigned begun = 0;  // bit per section of kMapJsonSections: begun in this part
  unsigned seen = 0;   // the same, with the sprites the second part goes on with
};

// Takes the sprites as they are read, a few thousand at a time, instead of
// the part keeping them: then a part that begins a second sprites section
// (which would replace the first) gives nothing.
using SpriteSink = std::function<void(std::span<const TXObject> sprites)>;

// Nothing when the text is not that part of a level (or not one this reader
// reads: see above); textBytes as for ReadLevelFast.
std::optional<LevelPart> ReadLevelPart(TextRead read, size_t blockBytes, size_t textBytes,
                                       LevelTextPart part, SpriteSink spriteSink = {});

// blockBytes is the size of each read; a record longer than that is still read.
std::optional<MapContents> ReadLevelFast(const std::string& text,
                                         size_t blockBytes = kLevelTextBlockBytes);
std::optional<MapContents> ReadLevelFast(std::istream& in,
                                         size_t blockBytes = kLevelTextBlockBytes);
