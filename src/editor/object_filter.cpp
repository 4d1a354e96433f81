/*
 * Reads the filter text into an ObjectFilter and applies it to the list of one kind, answering in
 * object numbers that start at 1. ParseObjectFilter tries the text as a range and falls back on a
 * name. FilteredNumbers tests the whole list and FilterKeeps a single object; both must decide
 * alike, because the list model mixes their answers in one set of rows.
 */
#include "editor/object_filter.h"

#include <optional>
#include <type_traits>
#include <unordered_map>

#include "editor/kinds/kinds.h"
#include "platform/number_text.h"

namespace {

constexpr char kRangeMark[] = "..";

// One end of a range: none when left out, a number, or nothing usable.
struct RangeEnd {
  // Tells an end left blank, which leaves that side open, from one typed but unreadable, which has
  // `given` set and no value and makes the whole text a name.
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
  // The size of kRangeMark counts its closing zero, hence the minus one. In "10..20" the mark is
  // at 2, so the ends are "10" and the text from 4 on, "20".
  const RangeEnd to = ReadRangeEnd(text.mid(mark + qsizetype(sizeof(kRangeMark) - 1)));
  if ((!from.given && !to.given) || (from.given && !from.value) || (to.given && !to.value))
    return std::nullopt;
  ObjectFilter range;
  range.by = ObjectFilter::By::YRange;
  if (from.given) range.fromY = float(*from.value);
  if (to.given) range.toY = float(*to.value);
  // Equal ends pass: "5..5" keeps the objects whose Y is exactly 5.
  if (range.fromY > range.toY) return std::nullopt;
  return range;
}

// Keeps the objects whose name (by key: equal keys, equal names) holds `piece`;
// runs of one key, the usual case, cost one comparison of keys each, and each
// distinct name is written once.
template <class Record, class TextOf>
void KeepByName(const std::vector<Record>& items, int32_t count, const QString& piece,
                TextOf textOf, std::vector<int32_t>& kept) {
  using Key = std::decay_t<decltype(KindOf<Record>::NameKey(items[0]))>;
  std::unordered_map<Key, bool> seen;
  // Empty at first, so the first record takes the lookup. Keys A A B A write two names: the second
  // A reuses lastKept, and the last one finds its answer in `seen`.
  std::optional<Key> lastKey;
  bool lastKept = false;
  for (int32_t i = 0; i < count; ++i) {
    const Key& key = KindOf<Record>::NameKey(items[i]);
    if (!lastKey || !(key == *lastKey)) {
      const auto [entry, added] = seen.try_emplace(key, false);
      if (added) entry->second = textOf(items[i]).contains(piece, Qt::CaseInsensitive);
      lastKey = key;
      lastKept = entry->second;
    }
    if (lastKept) kept.push_back(i + 1);
  }
}

// A Y that is NaN fails both comparisons in KeepsY, so every range drops that object, even one
// with an open end, while a blank filter keeps it.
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

// The numbers come out ascending, which the list model's binary searches rely on. A kind without a
// name row keeps nothing under a name filter.
std::vector<int32_t> FilteredNumbers(const Level& level, ObjectKind kind,
                                     const ObjectFilter& filter, const GeneratorLists& lists) {
  std::vector<int32_t> kept;
  const PropertyRow* nameRow = NameRowOf(kind);
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(level);
    switch (filter.by) {
      case ObjectFilter::By::Nothing:
        KeepAll(system, kept);
        break;
      case ObjectFilter::By::YRange:
        KeepByY(system.Items, system.Count, filter, kept);
        break;
      case ObjectFilter::By::Name:
        if (nameRow == nullptr) break;
        KeepByName(
            system.Items, system.Count, filter.name,
            [&](const Record& item) { return FieldText(*nameRow, &item, lists); }, kept);
        break;
    }
  });
  return kept;
}

// `number` must name an object now in the level, since it is used as an index without a check.
bool FilterKeeps(const Level& level, ObjectKind kind, const ObjectFilter& filter,
                 const GeneratorLists& lists, int32_t number) {
  return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const Record& item = KindOf<Record>::System(level).Items[size_t(number - 1)];
    switch (filter.by) {
      case ObjectFilter::By::Nothing:
        return true;
      case ObjectFilter::By::YRange:
        return filter.KeepsY(item.Y);
      case ObjectFilter::By::Name:
        break;
    }
    const PropertyRow* nameRow = NameRowOf(kind);
    return nameRow != nullptr &&
           FieldText(*nameRow, &item, lists).contains(filter.name, Qt::CaseInsensitive);
  });
}
