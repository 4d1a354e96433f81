/*
 * Gathers reported changes and works out which numbers a list must read again.
 */
#include "editor/changed_objects.h"

#include <algorithm>

void PendingChange::Add(const ChangedObjects& change) {
  if (change.all) all = true;
  if (!all) numbers.insert(numbers.end(), change.numbers.begin(), change.numbers.end());
  lowestCount = std::min(lowestCount.value_or(change.countAfter), change.countAfter);
}

std::vector<int32_t> PendingChange::Numbers(int32_t countThen, int32_t countNow) const {
  std::vector<int32_t> changed;
  for (const int32_t number : numbers)
    if (number >= 1 && number <= countNow) changed.push_back(number);
  // Caught up at 10, then down to 7 and up to 9: numbers 8 and 9 are added even if unreported, as
  // they may name new objects.
  const int32_t unchangedUpTo = std::min(countThen, lowestCount.value_or(countThen));
  for (int32_t number = std::max(unchangedUpTo, 0) + 1; number <= countNow; ++number)
    changed.push_back(number);
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  return changed;
}
