// The kinds of level object as one list, for the layers below the window (the
// map file, its JSON form): each kind's record, its list in the level, and the
// name of its section. A new kind is a row here and a trait where a layer keeps
// something of its own per kind; everything else walks the list.
#pragma once

#include <cstddef>
#include <type_traits>

#include "level/level.h"

template <class Record>
struct RecordKind;

template <>
struct RecordKind<TXObject> {
  static constexpr ObjectKind kKind = ObjectKind::Sprite;
  static constexpr const char* kSection = "sprites";  // in the file and the JSON form
  static constexpr auto kSystem = &Level::SpriteSystem;
};

template <>
struct RecordKind<TGenerator> {
  static constexpr ObjectKind kKind = ObjectKind::Generator;
  static constexpr const char* kSection = "generators";
  static constexpr auto kSystem = &Level::GeneratorSystem;
};

template <>
struct RecordKind<TGun> {
  static constexpr ObjectKind kKind = ObjectKind::Gun;
  static constexpr const char* kSection = "guns";
  static constexpr auto kSystem = &Level::GunSystem;
};

template <class... Records>
struct RecordKindList {
  static constexpr size_t kCount = sizeof...(Records);
  static constexpr const char* kSections[] = {RecordKind<Records>::kSection...};
  template <class Act>
  static void ForEach(Act& act) {
    (act(std::type_identity<Records>{}), ...);
  }
  template <template <class...> class Template>
  using Apply = Template<Records...>;
};

// In the kinds' order, which is also the order of the file's sections.
using LevelRecordKinds = RecordKindList<TXObject, TGenerator, TGun>;
inline constexpr size_t kRecordKindCount = LevelRecordKinds::kCount;

// A record's place in the list: its section's number.
template <class Record>
constexpr size_t RecordIndex() {
  return static_cast<size_t>(RecordKind<Record>::kKind);
}

// Calls act(std::type_identity<Record>{}) for each kind in turn.
template <class Act>
void ForEachRecordKind(Act&& act) {
  LevelRecordKinds::ForEach(act);
}
