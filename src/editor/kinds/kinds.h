// What the editor knows of a kind of object, one file per kind: its record, its
// list in the level, its records in a level's contents (a file's, the clipboard's), its name in
// command texts, its two modes, what the pick pass draws for it and the template the next one is
// placed from. Every action (place, pick up, move, step, delete, edit, undo) is written once over
// these.
#pragma once

#include "editor/kinds/generator_kind.h"
#include "editor/kinds/gun_kind.h"
#include "editor/kinds/object_kind.h"
#include "editor/kinds/sprite_kind.h"

// How many objects of `kind` the level holds.
inline int32_t CountOf(const Level& level, ObjectKind kind) {
  return ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
    return KindOf<Record>::System(level).Count;
  });
}
