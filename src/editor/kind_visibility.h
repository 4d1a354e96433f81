// Whether each kind of object is shown and whether it is locked, as the View
// menu sets them. A hidden kind is neither drawn nor picked; a locked kind is
// drawn, but the view's click, rubber band and handles and Select All leave it
// alone. Not part of the level: the settings keep it. Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "level/level.h"
#include "level/record_kinds.h"

class KindVisibility {
 public:
  bool Shown(ObjectKind kind) const { return shown_[Slot(kind)]; }
  bool Locked(ObjectKind kind) const { return locked_[Slot(kind)]; }
  void SetShown(ObjectKind kind, bool shown) { shown_[Slot(kind)] = shown; }
  void SetLocked(ObjectKind kind, bool locked) { locked_[Slot(kind)] = locked; }
  // The view may choose objects of the kind: shown and not locked.
  bool Pickable(ObjectKind kind) const { return Shown(kind) && !Locked(kind); }
  bool operator==(const KindVisibility&) const = default;

 private:
  static size_t Slot(ObjectKind kind) { return static_cast<size_t>(kind); }
  std::array<bool, kRecordKindCount> shown_ = EveryKind(true);
  std::array<bool, kRecordKindCount> locked_ = EveryKind(false);

  static constexpr std::array<bool, kRecordKindCount> EveryKind(bool value) {
    std::array<bool, kRecordKindCount> each{};
    each.fill(value);
    return each;
  }
};

// The status bar's line (UTF-8): which kinds are hidden and which locked; ""
// when every kind is shown and unlocked.
std::string KindVisibilityText(const KindVisibility& kinds);
