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

// The kinds' records in the kinds' order, as the arguments of a template:
// OverKinds<std::variant> holds one object of any kind.
template <template <class...> class Template>
using OverKinds = Template<TXObject, TGenerator, TGun>;

namespace kinds_detail {
template <class... Records>
struct KindList {
  template <class Act>
  static void ForEach(Act& act) {
    (act(std::type_identity<Records>{}), ...);
  }
};
}  // namespace kinds_detail

// Calls act(std::type_identity<Record>{}) for each kind in turn.
template <class Act>
void ForEachKind(Act&& act) {
  OverKinds<kinds_detail::KindList>::ForEach(act);
}
