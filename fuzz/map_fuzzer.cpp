// libFuzzer target for the map reader: any bytes must parse without a crash, a
// read past the end, or an allocation sized by a count the file claims; what
// parses must encode, and that encoding must parse back to itself. The file
// reader, which reads only as far as the counts reach, must agree with the
// reader of the whole byte image.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "mapfile/map_file.h"

namespace {

// The same bytes read as a file, through a descriptor of memory.
void ExpectTheFileReaderAgrees(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("fuzz.map", MFD_CLOEXEC);
  if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  MapContents inMemory, fromFile;
  const MapReport parsed = ParseMap(std::span<const uint8_t>(data, size), path, inMemory);
  const MapReport read = ReadMapFile(path, fromFile);
  ::close(fd);
  if (parsed.status != read.status || parsed.message != read.message ||
      parsed.trailingBytes != read.trailingBytes || EncodeMap(inMemory) != EncodeMap(fromFile))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ExpectTheFileReaderAgrees(data, size);
  MapContents contents;
  const MapReport report = ParseMap(std::span<const uint8_t>(data, size), "fuzz.map", contents);
  if (report.status != MapStatus::Ok) return 0;

  // Negative counts and non-zero RandomX bytes normalise on the first encoding;
  // from then on a round trip must be exact.
  const std::vector<uint8_t> first = EncodeMap(contents);
  MapContents reparsed;
  if (ParseMap(first, "fuzz.map", reparsed).status != MapStatus::Ok) std::abort();
  const std::vector<uint8_t> second = EncodeMap(reparsed);
  if (first.size() != second.size() || std::memcmp(first.data(), second.data(), first.size()) != 0)
    std::abort();

  Level level;
  AddMapContents(contents, level);
  return 0;
}
