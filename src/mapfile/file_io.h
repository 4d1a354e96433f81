// Whole-file reads and atomic replacement, the only file access of the map code.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct FileBytes {
  std::unique_ptr<uint8_t[]> data;  // not zero-filled: every byte is read from the file
  size_t size = 0;
  std::span<const uint8_t> span() const { return {data.get(), size}; }
};

// Reads the whole file with one read of its size (more reads only for files
// whose size the system does not report). Returns 0 or the errno value.
int ReadWholeFile(const std::string& path, FileBytes& out);

// The system's reason for an errno value.
std::string SystemReason(int error);
