// libFuzzer target for the map reader: any bytes must parse without a crash, a
// read past the end, or an allocation sized by a count the file claims; what
// parses must encode, and that encoding must parse back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "mapfile/map_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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

  T_XObject_System sprites;
  T_Generator_System generators;
  TGun_System guns;
  AddMapContents(contents, sprites, generators, guns);
  return 0;
}
