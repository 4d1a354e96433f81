// The kinds of level object as one list, for the layers below the window (the
// map file, its JSON form, the map tool): each kind's record, its list in the
// level and in a copy of the level's records, and the names of its section. A
// new kind is a member of the two copies below, a row here and its own file's
// overloads where it differs; everything else walks the list.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "level/level.h"

// A level's records in list order, as stored (Row/Slot as in the file, no
// catalogue entry): a file's contents, the clipboard's, a copy for the tools.
struct MapContents {
  std::vector<TXObject> sprites;
  std::vector<TGenerator> generators;
  std::vector<TGun> guns;
};

// Views of records in list order, as saved: the live part of each list.
struct MapRecords {
  std::span<const TXObject> sprites;
  std::span<const TGenerator> generators;
  std::span<const TGun> guns;
};

template <class Record>
struct RecordKind;

// kSection names the section in the file's messages and the JSON form,
// kInMessages in the editor's messages ("раздел спрайтов"), kNoun one object
// in the map tool's; kSystem, kContents, kRecords are its lists in a Level, a
// MapContents and a MapRecords; kAdd files one record into its list.
template <>
struct RecordKind<TXObject> {
  static constexpr ObjectKind kKind = ObjectKind::Sprite;
  static constexpr const char* kSection = "sprites";
  static constexpr const char* kInMessages = "спрайтов";
  static constexpr const char* kNoun = "sprite";
  static constexpr auto kSystem = &Level::SpriteSystem;
  static constexpr auto kContents = &MapContents::sprites;
  static constexpr auto kRecords = &MapRecords::sprites;
  static constexpr auto kAdd = &AddSprite;
};

template <>
struct RecordKind<TGenerator> {
  static constexpr ObjectKind kKind = ObjectKind::Generator;
  static constexpr const char* kSection = "generators";
  static constexpr const char* kInMessages = "генераторов";
  static constexpr const char* kNoun = "generator";
  static constexpr auto kSystem = &Level::GeneratorSystem;
  static constexpr auto kContents = &MapContents::generators;
  static constexpr auto kRecords = &MapRecords::generators;
  static constexpr auto kAdd = &AddGenerator;
};

template <>
struct RecordKind<TGun> {
  static constexpr ObjectKind kKind = ObjectKind::Gun;
  static constexpr const char* kSection = "guns";
  static constexpr const char* kInMessages = "пушек";
  static constexpr const char* kNoun = "gun";
  static constexpr auto kSystem = &Level::GunSystem;
  static constexpr auto kContents = &MapContents::guns;
  static constexpr auto kRecords = &MapRecords::guns;
  static constexpr auto kAdd = &AddGun;  // gives a version-1 gun the standard look
};

template <class... Records>
struct RecordKindList {
  static constexpr size_t kCount = sizeof...(Records);
  static constexpr const char* kSections[] = {RecordKind<Records>::kSection...};
  template <class Act>
  static void ForEach(Act& act) {
    (act(std::type_identity<Records>{}), ...);
  }
  // Calls act(std::type_identity<Record>{}) for the kind at index (the last
  // kind for an index past it) and returns what it returns.
  template <class Act>
  static decltype(auto) ForIndex(size_t index, Act&& act) {
    return At<std::remove_reference_t<Act>, Records...>(index, act);
  }
  template <template <class...> class Template>
  using Apply = Template<Records...>;

 private:
  template <class Act, class First, class... Rest>
  static decltype(auto) At(size_t index, Act& act) {
    if constexpr (sizeof...(Rest) == 0) {
      return act(std::type_identity<First>{});
    } else {
      if (index == 0) return act(std::type_identity<First>{});
      return At<Act, Rest...>(index - 1, act);
    }
  }
};

// The record types in the kinds' order, which is also the order of the file's
// sections. Written as a macro so that an explicit instantiation, which names one
// type at a time, can be made for each kind from this one list:
// TARVELON_EACH_RECORD_TYPE(INSTANTIATE) calls INSTANTIATE(Record) per kind.
#define TARVELON_EACH_RECORD_TYPE(X) X(TXObject) X(TGenerator) X(TGun)

namespace record_kinds_detail {
template <class Ignored, class... Records>
using ListOf = RecordKindList<Records...>;
#define TARVELON_RECORD_TYPE_ITEM(Record) , Record
}  // namespace record_kinds_detail

using LevelRecordKinds =
    record_kinds_detail::ListOf<void TARVELON_EACH_RECORD_TYPE(TARVELON_RECORD_TYPE_ITEM)>;
#undef TARVELON_RECORD_TYPE_ITEM
inline constexpr size_t kRecordKindCount = LevelRecordKinds::kCount;

// A record's place in the list: its section's number.
template <class Record>
constexpr size_t RecordIndex() {
  return static_cast<size_t>(RecordKind<Record>::kKind);
}

// Sections and arrays by kind are numbered by ObjectKind, so each kind's
// ObjectKind must be its place in the list.
template <class... Records>
struct InListOrder {
  static constexpr bool kValue = [] {
    size_t place = 0;
    return ((RecordIndex<Records>() == place++) && ...);
  }();
};
static_assert(LevelRecordKinds::Apply<InListOrder>::kValue,
              "each kind's ObjectKind must be its place in LevelRecordKinds");

// A kind's list in a level, by its record: RecordSystem<TGun> is TGun_System.
template <class Record>
using RecordSystem =
    std::remove_cvref_t<decltype(std::declval<Level&>().*RecordKind<Record>::kSystem)>;

// Calls act(std::type_identity<Record>{}) for each kind in turn.
template <class Act>
void ForEachRecordKind(Act&& act) {
  LevelRecordKinds::ForEach(act);
}

// Calls act(std::type_identity<Record>{}) with the record type of `kind`, so
// one template serves every kind.
template <class Act>
decltype(auto) ForRecordKind(ObjectKind kind, Act&& act) {
  return LevelRecordKinds::ForIndex(static_cast<size_t>(kind), act);
}

// Calls act(system) with the level's list of each kind, in the kinds' order:
// what is done to every kind's list is written once over it.
template <class AnyLevel, class Act>
void ForEachSystem(AnyLevel& level, Act&& act) {
  ForEachRecordKind(
      [&]<class Record>(std::type_identity<Record>) { act(level.*RecordKind<Record>::kSystem); });
}

// The records of one kind in a MapContents or a MapRecords.
template <class Record, class Contents>
auto& RecordsOf(Contents& contents) {
  if constexpr (std::is_same_v<std::remove_const_t<Contents>, MapRecords>) {
    return contents.*RecordKind<Record>::kRecords;
  } else {
    return contents.*RecordKind<Record>::kContents;
  }
}

// Calls act(records) with the records of each kind of a MapContents or a
// MapRecords, in the kinds' order (the file's sections).
template <class Contents, class Act>
void ForEachRecordList(Contents& contents, Act&& act) {
  ForEachRecordKind(
      [&]<class Record>(std::type_identity<Record>) { act(RecordsOf<Record>(contents)); });
}
