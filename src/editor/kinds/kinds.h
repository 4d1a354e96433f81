// What the editor knows of a kind of object, one file per kind: its record, its
// list in the level, its records in a level's contents (a file's, the
// clipboard's), its name in command texts, its captions in the window, its two
// modes, what the pick pass draws for it and the template the next one is placed
// from. Every action (place, pick up, move, step, delete, edit, undo) is written
// once over these.
#pragma once

#include <array>

#include "editor/kinds/generator_kind.h"
#include "editor/kinds/gun_kind.h"
#include "editor/kinds/object_kind.h"
#include "editor/kinds/sprite_kind.h"

// How many objects of each kind the level holds, in the kinds' order.
inline std::array<int32_t, ObjectSelection::kKinds> CountsOf(const Level& level) {
  std::array<int32_t, ObjectSelection::kKinds> counts{};
  ForEachKind([&]<class Record>(std::type_identity<Record>) {
    counts[static_cast<size_t>(KindOf<Record>::kKind)] = KindOf<Record>::System(level).Count;
  });
  return counts;
}

// One object of `kind`, in words.
inline const char* NounOf(ObjectKind kind) {
  return ForKind(kind,
                 []<class Record>(std::type_identity<Record>) { return KindOf<Record>::kNoun; });
}

// How many objects of `kind` the level holds.
inline int32_t CountOf(const Level& level, ObjectKind kind) {
  return ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
    return KindOf<Record>::System(level).Count;
  });
}
