#include "level_merge.h"

#include <algorithm>

#include "level_match.h"
#include "mapfile/map_records.h"
#include "mapfile/row_slots.h"
#include "mapjson/map_json.h"

namespace {

using Fields = std::vector<FieldText>;

std::string ChangesText(const ComparedRecord& from, const ComparedRecord& to) {
  std::string text;
  for (size_t f = 0; f < from.fields.size(); ++f) {
    if (from.fields[f].value == to.fields[f].value) continue;
    text += std::string(text.empty() ? "" : ", ") + from.fields[f].name + " " +
            from.fields[f].value + " -> " + to.fields[f].value;
  }
  return text;
}

// Base numbers (0-based) left after the editor's deletes of `removed`, in
// that order: each delete moves the last object into the freed number.
std::vector<int> AfterDeletes(size_t count, const std::vector<int>& removed) {
  std::vector<int> list(count), at(count);
  for (size_t i = 0; i < count; ++i) list[i] = at[i] = int(i);
  for (const int gone : removed) {
    const int last = list.back();
    list[size_t(at[size_t(gone)])] = last;
    at[size_t(last)] = at[size_t(gone)];
    list.pop_back();
  }
  return list;
}

// Up to this many deletes, every order they could have been made in is tried;
// past it only lowest first and highest first (as several go at once).
constexpr size_t kDeleteOrdersTried = 4;

// Whether a side's base objects stand in the order its own deletes leave.
// `sideBase`: per side record, its base number or -1; `inSide`: per base
// object, its side number or -1.
bool OrderFromDeletes(const std::vector<int>& sideBase, const std::vector<int>& inSide) {
  std::vector<int> removed, order;
  for (size_t i = 0; i < inSide.size(); ++i)
    if (inSide[i] < 0) removed.push_back(int(i));
  if (removed.empty()) return false;
  for (const int i : sideBase)
    if (i >= 0) order.push_back(i);
  if (removed.size() > kDeleteOrdersTried) {
    if (AfterDeletes(inSide.size(), removed) == order) return true;
    std::reverse(removed.begin(), removed.end());
    return AfterDeletes(inSide.size(), removed) == order;
  }
  do {
    if (AfterDeletes(inSide.size(), removed) == order) return true;
  } while (std::next_permutation(removed.begin(), removed.end()));
  return false;
}

// The records of one section merged, as record lines in their merged order.
class SectionMerge {
 public:
  SectionMerge(int section, const std::vector<ComparedRecord>& base,
               const std::vector<ComparedRecord>& ours, const std::vector<ComparedRecord>& theirs,
               std::vector<std::string>& conflicts)
      : section_(section), base_(base), ours_(ours), theirs_(theirs), conflicts_(conflicts) {}

  std::vector<std::string> Lines() {
    const std::vector<int> inOurs = MatchObjects(base_, ours_, &guessedInOurs_);
    const std::vector<int> inTheirs = MatchObjects(base_, theirs_, &guessedInTheirs_);
    std::vector<int> oursBase(ours_.size(), -1), theirsBase(theirs_.size(), -1);
    std::vector<Fields> merged(base_.size());
    std::vector<char> kept(base_.size(), 0);
    for (size_t i = 0; i < base_.size(); ++i) {
      if (inOurs[i] >= 0) oursBase[size_t(inOurs[i])] = int(i);
      if (inTheirs[i] >= 0) theirsBase[size_t(inTheirs[i])] = int(i);
      kept[i] = Merge(i, inOurs[i], inTheirs[i], merged[i]);
    }
    // Which side's order the kept objects take.
    const auto order = [&](const std::vector<int>& sideBase) {
      std::vector<int> sequence;
      for (const int i : sideBase)
        if (i >= 0 && kept[size_t(i)]) sequence.push_back(i);
      return sequence;
    };
    std::vector<int> baseOrder;
    for (size_t i = 0; i < base_.size(); ++i)
      if (kept[i]) baseOrder.push_back(int(i));
    const std::vector<int> oursOrder = order(oursBase), theirsOrder = order(theirsBase);
    // A side whose only renumbering is its own deletes' has not reordered.
    const bool oursByDeletes = OrderFromDeletes(oursBase, inOurs);
    const bool theirsByDeletes = OrderFromDeletes(theirsBase, inTheirs);
    const bool oursKept = oursOrder == baseOrder || oursByDeletes;
    const bool theirsKept = theirsOrder == baseOrder || theirsByDeletes;
    if (!oursKept && !theirsKept && oursOrder != theirsOrder)
      conflicts_.push_back(std::string(kMapSectionNames[section_]) +
                           ": the list order changed both ways");
    const bool theirsFirst = oursKept && !theirsKept;
    std::vector<std::string> lines;
    std::vector<std::string> added;  // keys of the first side's additions
    const auto addFirst = [&](const ComparedRecord& record) {
      lines.push_back(RecordLine(record.fields));
      added.push_back(record.key);
    };
    const auto addSecond = [&](const std::vector<ComparedRecord>& second,
                               const std::vector<int>& secondBase) {
      for (size_t j = 0; j < second.size(); ++j) {
        if (secondBase[j] >= 0) continue;
        const auto same = std::find(added.begin(), added.end(), second[j].key);
        if (same != added.end()) {
          added.erase(same);  // added alike on both sides: kept once
          continue;
        }
        lines.push_back(RecordLine(second[j].fields));
      }
    };
    if (oursKept && theirsKept && (oursByDeletes || theirsByDeletes)) {
      // Both sides only deleted: all the deletes replayed on the base as the
      // editor deletes several at once, then the additions, ours first.
      std::vector<int> removed;
      for (size_t i = base_.size(); i-- > 0;)
        if (!kept[i]) removed.push_back(int(i));
      for (const int i : AfterDeletes(base_.size(), removed))
        lines.push_back(RecordLine(merged[size_t(i)]));
      for (size_t j = 0; j < ours_.size(); ++j)
        if (oursBase[j] < 0) addFirst(ours_[j]);
      addSecond(theirs_, theirsBase);
      return lines;
    }
    const auto& first = theirsFirst ? theirs_ : ours_;
    const auto& firstBase = theirsFirst ? theirsBase : oursBase;
    for (size_t j = 0; j < first.size(); ++j) {
      if (firstBase[j] < 0)
        addFirst(first[j]);
      else if (kept[size_t(firstBase[j])])
        lines.push_back(RecordLine(merged[size_t(firstBase[j])]));
    }
    addSecond(theirsFirst ? ours_ : theirs_, theirsFirst ? oursBase : theirsBase);
    return lines;
  }

 private:
  // Base object i as ours (o) and theirs (t) have it (-1: removed); false when
  // it goes.
  bool Merge(size_t i, int o, int t, Fields& out) {
    const ComparedRecord& base = base_[i];
    const std::string name = std::string(ObjectNoun(section_)) + " " + std::to_string(i + 1);
    if (o < 0 && t < 0) return false;
    // A guessed pair on one side is only safe while the other side left the
    // object alone: else its change could land on another object.
    const auto changed = [&](int at, const std::vector<ComparedRecord>& side) {
      return at < 0 || side[size_t(at)].key != base.key;
    };
    if ((guessedInOurs_[i] && changed(t, theirs_)) || (guessedInTheirs_[i] && changed(o, ours_))) {
      conflicts_.push_back(name + ": cannot tell which object was changed in " +
                           (guessedInOurs_[i] ? "ours" : "theirs"));
      return false;
    }
    if (o < 0 || t < 0) {
      const ComparedRecord& kept = o < 0 ? theirs_[size_t(t)] : ours_[size_t(o)];
      if (kept.key == base.key) return false;
      conflicts_.push_back(name + ": removed in " + (o < 0 ? "ours" : "theirs") + ", changed in " +
                           (o < 0 ? "theirs" : "ours") + " (" + ChangesText(base, kept) + ")");
      return false;
    }
    const ComparedRecord& mine = ours_[size_t(o)];
    const ComparedRecord& other = theirs_[size_t(t)];
    out = base.fields;
    for (size_t f = 0; f < out.size(); ++f) {
      const std::string& b = base.fields[f].value;
      const std::string& x = mine.fields[f].value;
      const std::string& y = other.fields[f].value;
      if (x == y || y == b) {
        out[f].value = x;
      } else if (x == b) {
        out[f].value = y;
      } else {
        conflicts_.push_back(name + ": " + out[f].name + ": ours " + x + ", theirs " + y +
                             " (base " + b + ")");
      }
    }
    return true;
  }

  int section_;
  const std::vector<ComparedRecord>& base_;
  const std::vector<ComparedRecord>& ours_;
  const std::vector<ComparedRecord>& theirs_;
  std::vector<std::string>& conflicts_;
  std::vector<char> guessedInOurs_, guessedInTheirs_;
};

}  // namespace

LevelMerge MergeLevels(const MapContents& base, const MapContents& ours,
                       const MapContents& theirs) {
  LevelMerge merge;
  const ComparedLevel b = CompareForm(base), o = CompareForm(ours), t = CompareForm(theirs);
  // The merged records go back through the JSON reader, Row and Slot left out.
  std::string text = "{";
  for (int section = 0; section < kMapSectionCount; ++section) {
    SectionMerge sectionMerge(section, b[size_t(section)], o[size_t(section)], t[size_t(section)],
                              merge.conflicts);
    const std::vector<std::string> lines = sectionMerge.Lines();
    text += std::string(section ? "," : "") + "\"" + kMapSectionNames[section] + "\": [";
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "," : "") + lines[i];
    text += "]";
  }
  text += "}";
  if (!merge.conflicts.empty()) return merge;
  merge.level = ParseMapJson(text);
  FillRowsAndSlots(merge.level);
  return merge;
}
