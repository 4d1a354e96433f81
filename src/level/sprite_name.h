// A sprite's image name: a handle to the one copy of its bytes that the process
// keeps, so a million sprites showing a few images hold a few names, not a
// million strings.
//
// The copies live in one pool for the whole run and are never freed or changed:
// a handle stays valid in any copy of a level, on any thread, after the level it
// came from is gone, and reading it takes no lock. Making a handle from bytes
// takes the pool's lock. Equal bytes give the same handle, so comparing two
// names compares two pointers. The pool grows by every distinct name the run
// meets (map files, JSON, the catalogue); levels name few.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class SpriteName {
 public:
  SpriteName() = default;  // the empty name
  explicit SpriteName(std::string_view bytes);
  SpriteName& operator=(std::string_view bytes) { return *this = SpriteName(bytes); }

  // Any bytes, NUL and 0xFF included, exactly as given.
  const std::string& str() const { return name_ ? *name_ : Empty(); }
  std::string_view view() const { return str(); }
  size_t size() const { return name_ ? name_->size() : 0; }
  bool empty() const { return name_ == nullptr; }

  friend bool operator==(const SpriteName& a, const SpriteName& b) { return a.name_ == b.name_; }
  // Compares the bytes; the other side is not added to the pool.
  friend bool operator==(const SpriteName& a, std::string_view b) { return a.view() == b; }

 private:
  static const std::string& Empty();

  const std::string* name_ = nullptr;  // in the pool; nullptr for the empty name
};

// The bytes, for test failure messages and logs.
std::ostream& operator<<(std::ostream& out, const SpriteName& name);

// By the stored copy's address, which equal names share.
template <>
struct std::hash<SpriteName> {
  size_t operator()(const SpriteName& name) const { return std::hash<const void*>()(&name.str()); }
};

// Makes handles through a table of its own before the pool, so a reader that
// meets the same few names a million times takes the pool's lock once per
// distinct name. For one thread; the handles it gives are ordinary handles.
class SpriteNameCache {
 public:
  SpriteName Intern(std::string_view bytes);

 private:
  struct Slot {
    size_t hash = 0;
    SpriteName name;
    bool used = false;
  };
  Slot& Find(std::string_view bytes, size_t hash);
  void Grow();

  std::vector<Slot> slots_;  // open addressing, at most half full
  size_t used_ = 0;
};
