// The level's JSON read straight off its text, a block at a time, with no JSON
// tree: made for the text dump writes (a section per kind, each record's
// fields in the order of level/stored_fields.h), yet it takes any spacing.
// A record in another form (fields reordered, repeated or missing, raw
// non-ASCII characters, numbers it cannot convert exactly itself) goes through
// the general reader's own record rules (record_json.h). Any other layout of
// the level and any error give nothing: the caller (ParseMapJson) then reads
// the whole text with the general reader, which gives the message. What it
// returns is what ParseMapJsonByTrees returns for the same text.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

#include "mapfile/map_file.h"

constexpr size_t kLevelTextBlockBytes = 1 << 20;

// blockBytes is the size of each read; a record longer than that is still read.
std::optional<MapContents> ReadLevelFast(const std::string& text,
                                         size_t blockBytes = kLevelTextBlockBytes);
std::optional<MapContents> ReadLevelFast(std::istream& in,
                                         size_t blockBytes = kLevelTextBlockBytes);
