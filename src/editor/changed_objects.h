// What a change of the level touched, as the document reports it, so that what
// shows a list of objects can follow an edit of a few without reading all.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "level/level.h"

// The objects of one kind a change left different, by their numbers after it
// (numbers past the count name nothing). Objects added at the end need not be
// listed: a list that knows the counts along the way finds them. `all`: every
// object may differ (a load, a change of the drawing order).
struct ChangedObjects {
  ObjectKind kind = ObjectKind::Sprite;
  bool all = false;
  std::vector<int32_t> numbers;
  int32_t countAfter = 0;  // the kind's count after the change
};

// Changes of one kind gathered between two catch-ups of a list.
struct PendingChange {
  bool all = false;
  std::vector<int32_t> numbers;  // as reported, unsorted, perhaps repeated
  // The least count the kind had after any of the changes: every number past it
  // may name another object now.
  std::optional<int32_t> lowestCount;

  void Add(const ChangedObjects& change);
  void AddAll() { all = true; }
  bool Any() const { return all || lowestCount.has_value(); }
  // The numbers in 1..countNow that may differ since the list caught up with
  // `countThen` objects, ascending; meaningless when `all`.
  std::vector<int32_t> Numbers(int32_t countThen, int32_t countNow) const;
};
