// libFuzzer target for the recovery store reading what it finds in its folder
// at start-up: an entry left behind, whose copy of the level (ID.map), sidecar
// (ID.json) and lock (ID.lock) may each be missing, cut short or damaged. The
// input gives each file's bytes; listing the entries and loading the copy must
// not crash, hang or run out of memory, and offer exactly the entry there is.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/recovery_store.h"

namespace {

constexpr const char* kId = "4242-1700000000000";  // as the store names its entries
enum Present : uint8_t { kMap = 1, kSidecar = 2, kLock = 4 };

// In memory where it can be: each input writes and lists the folder anew.
const std::string& Folder() {
  static const std::string* folder = [] {
    std::string name = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    name += "/tarvelon-recovery-fuzz-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return new std::string(name);  // kept past the static destructors, for atexit
  }();
  return *folder;
}

void Put(const std::string& extension, const std::string& bytes) {
  std::ofstream(Folder() + "/" + kId + extension, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const uint8_t present = input.ConsumeIntegral<uint8_t>();
  const std::string sidecar = input.ConsumeRandomLengthString();
  const std::string lock = input.ConsumeRandomLengthString();
  const std::string map = input.ConsumeRemainingBytesAsString();

  for (const auto& file : std::filesystem::directory_iterator(Folder())) {
    std::filesystem::remove_all(file.path());
  }
  if (present & kMap) Put(".map", map);
  if (present & kSidecar) Put(".json", sidecar);
  if (present & kLock) Put(".lock", lock);

  RecoveryStore store(Folder());
  const std::vector<RecoveryEntry> entries = store.Orphans();
  if (entries.size() > ((present & kMap) ? 1u : 0u)) std::abort();
  for (const RecoveryEntry& entry : entries) {
    if (entry.id != kId) std::abort();
    MapContents level;
    store.Load(entry, level);
  }
  return 0;
}
