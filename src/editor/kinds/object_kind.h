// The frame every kind's description fills in (editor/kinds/kinds.h), and the
// calls that run one template for a kind given at run time.
#pragma once

#include <type_traits>

#include "level/level.h"
#include "mapfile/map_file.h"

template <class Record>
struct KindOf;

// Calls act(std::type_identity<Record>{}) with the record type of `kind`, so one
// template serves the three kinds.
template <class Act>
decltype(auto) ForKind(ObjectKind kind, Act&& act) {
  switch (kind) {
    case ObjectKind::Sprite:
      return act(std::type_identity<TXObject>{});
    case ObjectKind::Generator:
      return act(std::type_identity<TGenerator>{});
    case ObjectKind::Gun:
      break;
  }
  return act(std::type_identity<TGun>{});
}

// Calls act(std::type_identity<Record>{}) for each of the three kinds in turn.
template <class Act>
void ForEachKind(Act&& act) {
  act(std::type_identity<TXObject>{});
  act(std::type_identity<TGenerator>{});
  act(std::type_identity<TGun>{});
}
