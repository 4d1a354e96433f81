/*
 * Compares two levels section by section and writes what differs as text or as JSON. DiffLevels
 * pairs the records through MatchObjects and turns each pair or leftover into an ObjectChange;
 * DiffText and DiffJson only read the resulting LevelDiff. Both writers filter the one flat list
 * by section, and the text writer also relies on its sorted order to fold renumbered objects into
 * ranges. Object numbers are 1-based throughout, which leaves 0 free to mean "not in that level".
 */
#include "level_diff.h"

#include <algorithm>
#include <tuple>

#include "level_match.h"
#include "mapfile/map_records.h"
#include "mapjson/record_json.h"

namespace {

// Indexed by the value of ChangeType, so the order must follow the enum. The same words serve as
// the JSON keys.
constexpr const char* kTypeNames[] = {"removed", "added", "moved", "changed", "renumbered"};

bool IsPlaceField(const std::string& name) { return name == "X" || name == "Y" || name == "Z"; }

// Pairs fields by position, so both records must be of one kind, with the same fields in the same
// order.
std::vector<FieldChange> Changes(const ComparedRecord& a, const ComparedRecord& b) {
  std::vector<FieldChange> out;
  for (size_t f = 0; f < a.fields.size(); ++f)
    if (a.fields[f].value != b.fields[f].value)
      out.push_back({a.fields[f].name, a.fields[f].value, b.fields[f].value});
  return out;
}

// "  renumbered sprites 2 -> 1, 4..24 -> 3..23": runs shifted alike in one.
std::string RenumberedLine(const LevelDiff& diff, int section) {
  std::vector<const ObjectChange*> shifts;
  for (const ObjectChange& c : diff.changes)
    if (c.section == section && c.type == ChangeType::Renumbered) shifts.push_back(&c);
  if (shifts.empty()) return "";
  std::string line = std::string("  renumbered ") + kMapSectionNames[section];
  for (size_t k = 0; k < shifts.size();) {
    // A run grows while both numbers rise by one. With 2 -> 1, 4 -> 3, 5 -> 4 the first stands
    // alone, since before jumps from 2 to 4, and the others become "4..5 -> 3..4". This needs the
    // shifts sorted by their old number.
    size_t end = k + 1;
    while (end < shifts.size() && shifts[end]->before == shifts[end - 1]->before + 1 &&
           shifts[end]->after == shifts[end - 1]->after + 1)
      ++end;
    const ObjectChange& a = *shifts[k];
    const ObjectChange& b = *shifts[end - 1];
    line += k == 0 ? " " : ", ";
    line += end - k == 1 ? std::to_string(a.before) + " -> " + std::to_string(a.after)
                         : std::to_string(a.before) + ".." + std::to_string(b.before) + " -> " +
                               std::to_string(a.after) + ".." + std::to_string(b.after);
    k = end;
  }
  return line + "\n";
}

}  // namespace

LevelDiff DiffLevels(const MapContents& a, const MapContents& b) {
  LevelDiff diff;
  const ComparedLevel first = CompareForm(a), second = CompareForm(b);
  for (int section = 0; section < kMapSectionCount; ++section) {
    const auto& from = first[size_t(section)];
    const auto& to = second[size_t(section)];
    const std::vector<int> match = MatchObjects(from, to);
    // Marks the records of `to` that have a partner; those left at 0 are the added ones.
    std::vector<char> matched(to.size(), 0);
    std::vector<ObjectChange> changes;
    for (size_t i = 0; i < from.size(); ++i) {
      const int n = int(i) + 1;
      if (match[i] < 0) {
        changes.push_back({ChangeType::Removed, section, n, 0, RecordLine(from[i].fields), {}});
        continue;
      }
      const size_t j = size_t(match[i]);
      matched[j] = 1;
      std::vector<FieldChange> fields = Changes(from[i], to[j]);
      const bool moved = std::all_of(fields.begin(), fields.end(),
                                     [](const auto& c) { return IsPlaceField(c.field); });
      // Emptiness is tested first because all_of is also true for an empty list: an identical pair
      // would otherwise count as moved.
      const ChangeType type = fields.empty() ? ChangeType::Renumbered
                              : moved        ? ChangeType::Moved
                                             : ChangeType::Changed;
      // An identical pair at its old number is no change. If A, B, C becomes A, C, then A is
      // skipped, B is removed 2 and C is renumbered 3 -> 2.
      if (type != ChangeType::Renumbered || int(j) != int(i))
        changes.push_back({type, section, n, int(j) + 1, {}, std::move(fields)});
    }
    for (size_t j = 0; j < to.size(); ++j)
      if (!matched[j])
        changes.push_back(
            {ChangeType::Added, section, 0, int(j) + 1, RecordLine(to[j].fields), {}});
    // Added objects have no old number, so they sort by their new one.
    std::stable_sort(changes.begin(), changes.end(), [](const auto& x, const auto& y) {
      return std::make_tuple(x.type, x.before ? x.before : x.after) <
             std::make_tuple(y.type, y.before ? y.before : y.after);
    });
    diff.changes.insert(diff.changes.end(), changes.begin(), changes.end());
  }
  // The matching ignores Row and Slot, so equal objects can still encode differently. The encoding
  // runs only when no change was found.
  diff.rowsDiffer = diff.changes.empty() && EncodeMap(a) != EncodeMap(b);
  return diff;
}

std::string DiffText(const LevelDiff& diff) {
  std::string out;
  for (int section = 0; section < kMapSectionCount; ++section) {
    size_t counts[std::size(kTypeNames)] = {};
    std::string lines;
    for (const ObjectChange& c : diff.changes) {
      if (c.section != section) continue;
      ++counts[size_t(c.type)];
      const std::string noun = ObjectNoun(section);
      const std::string before = std::to_string(c.before), after = std::to_string(c.after);
      switch (c.type) {
        case ChangeType::Removed:
          lines += "  removed " + noun + " " + before + ": " + c.record + "\n";
          break;
        case ChangeType::Added:
          lines += "  added " + noun + " " + after + ": " + c.record + "\n";
          break;
        case ChangeType::Renumbered:
          break;  // one line for all of them, below
        // Moved and changed objects share this form, such as "moved sprite 3 (now 2): X 1.0 ->
        // 2.0".
        default: {
          lines += std::string("  ") + kTypeNames[size_t(c.type)] + " " + noun + " " + before;
          if (c.after != c.before) lines += " (now " + after + ")";
          lines += ":";
          for (size_t f = 0; f < c.fields.size(); ++f)
            lines += std::string(f ? ", " : " ") + c.fields[f].field + " " + c.fields[f].before +
                     " -> " + c.fields[f].after;
          lines += "\n";
        }
      }
    }
    lines += RenumberedLine(diff, section);
    // The heading is written after the lines are gathered, as it needs the totals; a section
    // without changes is left out.
    if (lines.empty()) continue;
    out += kMapSectionNames[section] + std::string(":");
    bool first = true;
    for (size_t t = 0; t < std::size(kTypeNames); ++t) {
      if (counts[t] == 0) continue;
      out += std::string(first ? " " : ", ") + std::to_string(counts[t]) + " " + kTypeNames[t];
      first = false;
    }
    out += "\n" + lines;
  }
  if (diff.rowsDiffer) out += "same objects; their stored Row or Slot values differ\n";
  if (diff.Same()) out += "same\n";
  return out;
}

std::string DiffJson(const LevelDiff& diff) {
  MapJson out = MapJson::object();
  out["same"] = diff.Same();
  if (diff.rowsDiffer) out["rowsDiffer"] = true;
  for (int section = 0; section < kMapSectionCount; ++section) {
    MapJson kind = MapJson::object();
    // Every type gets its array, even an empty one, and unchanged sections appear too, so the
    // layout stays constant.
    for (const char* type : kTypeNames) kind[type] = MapJson::array();
    for (const ObjectChange& c : diff.changes) {
      if (c.section != section) continue;
      MapJson entry = MapJson::object();
      if (c.before) entry["before"] = c.before;
      if (c.after) entry["after"] = c.after;
      // The record is already JSON text; parsing it nests it as an object instead of a quoted
      // string.
      if (!c.record.empty()) entry["record"] = MapJson::parse(c.record);
      if (!c.fields.empty()) {
        MapJson fields = MapJson::object();
        for (const FieldChange& f : c.fields)
          fields[f.field] = MapJson::array({MapJson::parse(f.before), MapJson::parse(f.after)});
        entry["fields"] = std::move(fields);
      }
      kind[kTypeNames[size_t(c.type)]].push_back(std::move(entry));
    }
    out[kMapSectionNames[section]] = std::move(kind);
  }
  return out.dump(1) + "\n";
}
