// Which objects the designer works on, per kind. Two things, kept apart:
// - the current object: the tab's selection number, which the tab's own buttons
//   and property controls act on and its line names (after a load, the last one);
// - the choice: the objects the designer chose in the view, in the objects
//   panel, with the number box or by a paste. They are outlined and listed, and
//   the keys, the menus and the clipboard act on them alone.
// A choice is kept in list order (the drawing order), so "the first" of it is
// the first in the level whatever order it was chosen in. Plain C++, owned by
// the document.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/record_kinds.h"

class ObjectSelection {
 public:
  static constexpr size_t kKinds = kRecordKindCount;

  int32_t& Current(ObjectKind kind) { return current_[Slot(kind)]; }
  int32_t Current(ObjectKind kind) const { return current_[Slot(kind)]; }
  // The choice of a kind, in list order.
  const std::vector<int32_t>& Chosen(ObjectKind kind) const { return chosen_[Slot(kind)]; }
  // The same without the numbers that name no object among `count`.
  std::vector<int32_t> ChosenOf(ObjectKind kind, int32_t count) const;
  bool IsChosen(ObjectKind kind, int32_t number) const;
  bool AnyChosen() const;

  // Makes `numbers` (any order, repeats allowed) the choice of a kind; a choice
  // that holds anything makes its first current.
  void Choose(ObjectKind kind, std::vector<int32_t> numbers);
  // Adds `number` to the choice, or takes it out when it is in.
  void Toggle(ObjectKind kind, int32_t number);
  // Empties the choice of a kind, or of every kind; current objects stay.
  void ClearChoice(ObjectKind kind) { chosen_[Slot(kind)].clear(); }
  void ClearChoices();
  // Every kind's choice from `other` (an earlier state of this selection), left
  // out what names no object among the kind's count now; current objects stay.
  void RestoreChoices(const ObjectSelection& other, const std::array<int32_t, kKinds>& counts);

  // What the tab's buttons and controls act on: the whole choice when the current
  // object is in it, else the current object alone, else nothing.
  std::vector<int32_t> TargetsOf(ObjectKind kind, int32_t count) const;

 private:
  static size_t Slot(ObjectKind kind) { return static_cast<size_t>(kind); }

  std::array<int32_t, kKinds> current_{};  // 1-based, 0 for none
  std::array<std::vector<int32_t>, kKinds> chosen_;
};
