// A file's bytes read through a read-only mapping of the system's cache: a big
// level is scanned for the few rows a picture needs or for its record counts,
// and mapping it costs less than copying it all into fresh memory. What cannot
// be mapped (a pipe, a device) is read only as far as its map reaches: an
// endless device gives the first bytes, enough to tell it is no map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "mapfile/file_prefix_reader.h"

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Returns 0 or the errno value.
  int Open(const std::string& path);
  std::span<const uint8_t> span() const;

 private:
  void* mapping_ = nullptr;
  size_t size_ = 0;
  FilePrefixReader stream_;  // when the file could not be mapped
};
