/*
 * Keeps each kind's choice as ascending, distinct numbers from 1 up, the order every binary search
 * here relies on. Choose and Toggle establish that order, and RestoreChoices copies lists that
 * already have it. Neither checks an upper bound, so readers pass the kind's count to cut off
 * numbers past the end.
 */
#include "editor/object_selection.h"

#include <algorithm>

std::vector<int32_t> ObjectSelection::ChosenOf(ObjectKind kind, int32_t count) const {
  const std::vector<int32_t>& chosen = Chosen(kind);
  // Sorted: the numbers beyond count are the tail.
  return {chosen.begin(), std::upper_bound(chosen.begin(), chosen.end(), count)};
}

bool ObjectSelection::IsChosen(ObjectKind kind, int32_t number) const {
  return std::binary_search(Chosen(kind).begin(), Chosen(kind).end(), number);
}

bool ObjectSelection::AnyChosen() const {
  return std::any_of(chosen_.begin(), chosen_.end(),
                     [](const std::vector<int32_t>& chosen) { return !chosen.empty(); });
}

void ObjectSelection::Choose(ObjectKind kind, std::vector<int32_t> numbers) {
  std::erase_if(numbers, [](int32_t n) { return n < 1; });
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  // Given {7, 3, 3, 0}, the choice becomes {3, 7} and 3 current; an empty result leaves the
  // current object alone.
  if (!numbers.empty()) Current(kind) = numbers.front();
  chosen_[Slot(kind)] = std::move(numbers);
}

void ObjectSelection::Toggle(ObjectKind kind, int32_t number) {
  if (number < 1) return;
  std::vector<int32_t>& chosen = chosen_[Slot(kind)];
  // One search finds both the match to erase and the place that keeps the order: 5 goes into {3,
  // 8} before 8.
  const auto at = std::lower_bound(chosen.begin(), chosen.end(), number);
  if (at != chosen.end() && *at == number) {
    chosen.erase(at);
  } else {
    chosen.insert(at, number);
  }
  if (!chosen.empty()) Current(kind) = chosen.front();
}

void ObjectSelection::ClearChoices() {
  for (std::vector<int32_t>& chosen : chosen_) chosen.clear();
}

void ObjectSelection::RestoreChoices(const ObjectSelection& other,
                                     const std::array<int32_t, kKinds>& counts) {
  for (size_t kind = 0; kind < kKinds; ++kind)
    chosen_[kind] = other.ChosenOf(static_cast<ObjectKind>(kind), counts[kind]);
}

std::vector<int32_t> ObjectSelection::TargetsOf(ObjectKind kind, int32_t count) const {
  const int32_t current = Current(kind);
  if (current < 1 || current > count) return {};
  // With {2, 5, 9} chosen and count 6, current 5 gives {2, 5}, current 4 just {4}.
  if (IsChosen(kind, current)) return ChosenOf(kind, count);
  return {current};
}
