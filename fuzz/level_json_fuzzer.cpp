// libFuzzer target for the level's JSON: any text through the fast reader and
// through the general reader gives the same level, records compared field by
// field and floats by their bits, or the fast reader declines and the general
// reader decides. pack's own path (a stream, its text in one block as pack
// reads any text up to 1 MiB) and a small block, which cuts records at every
// window edge, are both checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "mapjson/fast_level_reader.h"
#include "mapjson/map_json.h"

namespace {

// More than scripts/fuzz.sh lets an input have; pack's own 1 MiB would clear a
// buffer of twice that for every input, most of the fuzzer's time.
constexpr size_t kWholeTextBlock = 16 << 10;
// Blocks of 1 to 64 bytes, chosen by the text's last byte.
constexpr size_t kSmallBlockKinds = 64;

bool SameLevel(const MapContents& a, const MapContents& b) {
  return a.sprites == b.sprites && a.generators == b.generators && a.guns == b.guns;
}

void CheckAgainst(const std::optional<MapContents>& general,
                  const std::optional<MapContents>& fast) {
  if (fast && (!general || !SameLevel(*fast, *general))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Any other exception escapes and is a fault: pack would end on it.
  std::optional<MapContents> general;
  try {
    general = ParseMapJsonByTrees(text);
  } catch (const MapJsonError&) {
  }

  std::istringstream stream(text);
  CheckAgainst(general, ReadLevelFast(stream, kWholeTextBlock));
  const size_t smallBlock = size == 0 ? 1 : 1 + data[size - 1] % kSmallBlockKinds;
  CheckAgainst(general, ReadLevelFast(text, smallBlock));
  return 0;
}
