// A text file given where a map is expected (most often a level's JSON): the map
// reader would take its first characters for the sprite count and report a
// record "1 of 572525179". A file counts as text only when that count cannot fit
// in the file and the bytes it is made of are text characters, so a damaged map,
// also one cut short, keeps the reader's own message about where it is damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// head: the file's first bytes (at least the count's); fileBytes: its size.
// The message for the user when the file is text, else nothing.
std::optional<std::string> TextGivenAsMap(std::span<const uint8_t> head, uint64_t fileBytes,
                                          const std::string& fileName);
// The same for a file on disk; nothing also when it cannot be read (the map
// reader then says why).
std::optional<std::string> TextFileGivenAsMap(const std::string& path);
