/*
 * Moves whole files between disk and byte vectors through binary streams, so no newline
 * translation changes the bytes.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Buffer iterators keep whitespace bytes, which formatted extraction would skip.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
