#include "level/sprite_name.h"

#include <mutex>
#include <ostream>
#include <unordered_set>
#include <utility>

namespace {

// The transparent tag, here and in std::equal_to, lets find take a string_view without building a
// string.
struct BytesHash {
  using is_transparent = void;
  size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
};

struct NamePool {
  std::mutex mutex;
  // Nodes never move, so a handle to an element stays valid as the set grows.
  std::unordered_set<std::string, BytesHash, std::equal_to<>> names;
};

// Process-wide: handles are bare pointers compared by address, so all levels and threads share one.
// Never destroyed: handles in static objects stay readable while the program exits.
NamePool& Pool() {
  static NamePool* pool = new NamePool;
  return *pool;
}

constexpr size_t kFirstCacheSlots = 16;

}  // namespace

SpriteName::SpriteName(std::string_view bytes) {
  if (bytes.empty()) return;
  NamePool& pool = Pool();
  const std::lock_guard lock(pool.mutex);
  auto found = pool.names.find(bytes);
  if (found == pool.names.end()) found = pool.names.emplace(bytes).first;
  name_ = &*found;
}

const std::string& SpriteName::Empty() {
  static const std::string empty;
  return empty;
}

std::ostream& operator<<(std::ostream& out, const SpriteName& name) { return out << name.str(); }

SpriteName SpriteNameCache::Intern(std::string_view bytes) {
  if (bytes.empty()) return {};
  const size_t hash = std::hash<std::string_view>()(bytes);
  if (!slots_.empty()) {
    if (const Slot& known = Find(bytes, hash); known.used) return known.name;
  }
  // Growing first leaves at least half the slots unused, so Find's loop always ends: the ninth
  // name turns 16 slots into 32. Slots move, hence the second Find.
  if (2 * (used_ + 1) > slots_.size()) Grow();
  Slot& slot = Find(bytes, hash);
  slot = {hash, SpriteName(bytes), true};
  ++used_;
  return slot.name;
}

SpriteNameCache::Slot& SpriteNameCache::Find(std::string_view bytes, size_t hash) {
  // Masking stands in for a modulo because the size is a power of two; the table must not be
  // empty.
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.used || (slot.hash == hash && slot.name.view() == bytes)) return slot;
  }
}

void SpriteNameCache::Grow() {
  std::vector<Slot> old = std::exchange(slots_, {});
  slots_.resize(old.empty() ? kFirstCacheSlots : 2 * old.size());
  for (const Slot& slot : old) {
    if (slot.used) Find(slot.name.view(), slot.hash) = slot;
  }
}
