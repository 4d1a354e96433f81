#include "editor/object_filter.h"

#include <optional>
#include <unordered_map>

#include "editor/object_names.h"
#include "platform/number_text.h"

namespace {

constexpr char kRangeMark[] = "..";

// One end of a range: none when left out, a number, or nothing usable.
struct RangeEnd {
  bool given = false;
  std::optional<double> value;
};

RangeEnd ReadRangeEnd(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  return {true, ReadDecimal(trimmed.toStdString())};
}

std::optional<ObjectFilter> ReadRange(const QString& text) {
  const qsizetype mark = text.indexOf(QLatin1String(kRangeMark));
  if (mark < 0) return std::nullopt;
  const RangeEnd from = ReadRangeEnd(text.left(mark));
  const RangeEnd to = ReadRangeEnd(text.mid(mark + qsizetype(sizeof(kRangeMark) - 1)));
  if ((!from.given && !to.given) || (from.given && !from.value) || (to.given && !to.value))
    return std::nullopt;
  ObjectFilter range;
  range.by = ObjectFilter::By::YRange;
  if (from.given) range.fromY = float(*from.value);
  if (to.given) range.toY = float(*to.value);
  if (range.fromY > range.toY) return std::nullopt;
  return range;
}

// Keeps the objects whose name (by key: equal keys, equal names) holds `piece`;
// runs of one key, the usual case, cost one comparison of keys each.
template <class Record, class KeyOf, class TextOf>
void KeepByName(const std::vector<Record>& items, int32_t count, const QString& piece, KeyOf keyOf,
                TextOf textOf, std::vector<int32_t>& kept) {
  using Key = decltype(keyOf(items[0]));
  std::unordered_map<Key, bool> seen;
  std::optional<Key> lastKey;
  bool lastKept = false;
  for (int32_t i = 0; i < count; ++i) {
    const Key key = keyOf(items[i]);
    if (!lastKey || !(key == *lastKey)) {
      const auto [entry, added] = seen.try_emplace(key, false);
      if (added) entry->second = textOf(key).contains(piece, Qt::CaseInsensitive);
      lastKey = key;
      lastKept = entry->second;
    }
    if (lastKept) kept.push_back(i + 1);
  }
}

template <class Record>
void KeepByY(const std::vector<Record>& items, int32_t count, const ObjectFilter& filter,
             std::vector<int32_t>& kept) {
  for (int32_t i = 0; i < count; ++i)
    if (filter.KeepsY(items[i].Y)) kept.push_back(i + 1);
}

template <class System>
void KeepAll(const System& system, std::vector<int32_t>& kept) {
  kept.resize(size_t(system.Count));
  for (int32_t i = 0; i < system.Count; ++i) kept[size_t(i)] = i + 1;
}

}  // namespace

ObjectFilter ParseObjectFilter(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  if (const std::optional<ObjectFilter> range = ReadRange(trimmed)) return *range;
  ObjectFilter byName;
  byName.by = ObjectFilter::By::Name;
  byName.name = trimmed;
  return byName;
}

std::vector<int32_t> FilteredNumbers(const Level& level, ObjectKind kind,
                                     const ObjectFilter& filter,
                                     const QStringList& generatorKinds) {
  std::vector<int32_t> kept;
  const auto keep = [&](const auto& system, auto keyOf, auto textOf) {
    switch (filter.by) {
      case ObjectFilter::By::Nothing:
        KeepAll(system, kept);
        break;
      case ObjectFilter::By::YRange:
        KeepByY(system.Items, system.Count, filter, kept);
        break;
      case ObjectFilter::By::Name:
        KeepByName(system.Items, system.Count, filter.name, keyOf, textOf, kept);
        break;
    }
  };
  switch (kind) {
    case ObjectKind::Sprite:
      keep(
          level.SpriteSystem, [](const TXObject& sprite) { return sprite.FileName; },
          [](const SpriteName& name) { return SpriteImageText(name); });
      break;
    case ObjectKind::Generator:
      keep(
          level.GeneratorSystem, [](const TGenerator& generator) { return generator.Kind; },
          [&](int32_t generatorKind) { return GeneratorKindText(generatorKinds, generatorKind); });
      break;
    case ObjectKind::Gun:
      keep(
          level.GunSystem, [](const TGun& gun) { return gun.Version; },
          [](int32_t version) { return GunVersionText(version); });
      break;
  }
  return kept;
}

bool FilterKeeps(const Level& level, ObjectKind kind, const ObjectFilter& filter,
                 const QStringList& generatorKinds, int32_t number) {
  const size_t i = size_t(number - 1);
  const auto keeps = [&](const auto& item, const QString& name) {
    switch (filter.by) {
      case ObjectFilter::By::Nothing:
        return true;
      case ObjectFilter::By::YRange:
        return filter.KeepsY(item.Y);
      case ObjectFilter::By::Name:
        return name.contains(filter.name, Qt::CaseInsensitive);
    }
    return true;
  };
  const bool byName = filter.by == ObjectFilter::By::Name;
  switch (kind) {
    case ObjectKind::Sprite: {
      const TXObject& sprite = level.SpriteSystem.Items[i];
      return keeps(sprite, byName ? SpriteImageText(sprite.FileName) : QString());
    }
    case ObjectKind::Generator: {
      const TGenerator& generator = level.GeneratorSystem.Items[i];
      return keeps(generator,
                   byName ? GeneratorKindText(generatorKinds, generator.Kind) : QString());
    }
    case ObjectKind::Gun:
      break;
  }
  const TGun& gun = level.GunSystem.Items[i];
  return keeps(gun, byName ? GunVersionText(gun.Version) : QString());
}
