// A large level's JSON read on both cores: the text is cut between two sprite
// records near its middle, and the fast reader reads each part on a thread of
// its own. The first part must end exactly at the cut, between two records of
// the sprites, or the cut fell elsewhere and nothing is returned; the caller
// then reads the whole text as before, which also gives every message. What
// it writes is the map of what ReadLevelFast returns for the whole text.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "fast_level_reader.h"
#include "mapfile/map_file.h"

// Smaller texts take less time to read than a second thread gains.
constexpr size_t kSplitTextBytes = 8 << 20;

// Reads up to count bytes of the text at offset into to, from any thread; 0
// past its end or when it cannot be read.
using TextReadAt = std::function<size_t(char* to, size_t count, size_t offset)>;

// Reads of a text in memory, which must outlive them.
TextReadAt ReadsOf(const std::string& text);

// The start of a sprite record at or after from, judged by how the dump writes
// one; 0 when none is seen soon after from.
size_t FindSpriteRecordStart(const TextReadAt& readAt, size_t textBytes, size_t from);

// The map image of the text's two parts, [0, cut) and [cut, textBytes), read
// at once, written to fd. The first part's sprites are written as they are
// read, and the disk takes them meanwhile; the second part's records follow
// once the first part's size is known, the sprite count last. Nothing when the
// parts are not the level's, or not as this reader reads it (fd then holds
// bytes to drop), else 0 or the errno of a failed write.
std::optional<int> WriteLevelInTwo(const TextReadAt& readAt, size_t textBytes, size_t cut, int fd,
                                   size_t blockBytes = kLevelTextBlockBytes);

// pack of a regular file of at least kSplitTextBytes: the parts are read on
// two threads and each part's records are written to the map as soon as that
// part is read. Nothing, and no file written, for any other file or when the
// parts are not the level's; else the save's report, as SaveMap gives it.
std::optional<MapReport> PackFileInTwo(const std::string& jsonPath, const std::string& mapPath);
