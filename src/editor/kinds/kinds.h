// What the editor knows of a kind of object, one file per kind: its name in
// command texts, its captions and words in the window and the template the
// first one is placed from; what every kind has alike comes from the level's
// list (KindBasics).
// Every action (place, pick up, move, step, delete, edit, undo) is written once
// over these.
#pragma once

#include <array>

#include "editor/kinds/generator_kind.h"
#include "editor/kinds/gun_kind.h"
#include "editor/kinds/object_kind.h"
#include "editor/kinds/sprite_kind.h"

static_assert(kModeSpritePlace == 1 && kModeGunSelect == 6, "the modes' numbers as described");

// How many objects of each kind the level holds, in the kinds' order.
inline std::array<int32_t, kRecordKindCount> CountsOf(const Level& level) {
  std::array<int32_t, kRecordKindCount> counts{};
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    counts[RecordIndex<Record>()] = KindOf<Record>::System(level).Count;
  });
  return counts;
}

// How many records of each kind `contents` holds (a MapContents, a MapRecords).
template <class Contents>
RecordCounts CountsIn(const Contents& contents) {
  RecordCounts counts{};
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    counts[RecordIndex<Record>()] = int64_t(KindOf<Record>::Records(contents).size());
  });
  return counts;
}

// One object of `kind`, in words.
inline const char* NounOf(ObjectKind kind) {
  return ForRecordKind(
      kind, []<class Record>(std::type_identity<Record>) { return KindOf<Record>::kNoun; });
}

// How many objects of `kind` the level holds.
inline int32_t CountOf(const Level& level, ObjectKind kind) {
  return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    return KindOf<Record>::System(level).Count;
  });
}

// The template a session starts placing the kind from: the kind's own first
// template where it gives one, a record as it is made otherwise.
template <class Record>
Record FirstTemplateOf() {
  if constexpr (requires { KindOf<Record>::FirstTemplate(); })
    return KindOf<Record>::FirstTemplate();
  else
    return Record{};
}
