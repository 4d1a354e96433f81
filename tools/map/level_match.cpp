#include "level_match.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "mapfile/map_records.h"
#include "mapfile/row_slots.h"

namespace {

// Past this many records left over on both sides, only same-number pairs are
// tried: the search for the most similar record costs their product.
constexpr size_t kMostSimilarLimit = 2000;

template <class Record>
std::vector<ComparedRecord> Compare(const std::vector<Record>& records) {
  std::vector<ComparedRecord> out;
  out.reserve(records.size());
  for (const Record& record : records) {
    ComparedRecord& compared = out.emplace_back();
    for (FieldText& field : FieldTexts(record)) {
      if (std::string_view(field.name) == "Row" || std::string_view(field.name) == "Slot") continue;
      compared.key += field.value;
      compared.key += '\x1f';
      compared.fields.push_back(std::move(field));
    }
  }
  return out;
}

size_t EqualFields(const ComparedRecord& a, const ComparedRecord& b) {
  size_t equal = 0;
  for (size_t f = 0; f < a.fields.size(); ++f) equal += a.fields[f].value == b.fields[f].value;
  return equal;
}

bool Similar(const ComparedRecord& a, const ComparedRecord& b) {
  return 2 * EqualFields(a, b) >= a.fields.size();
}

}  // namespace

ComparedLevel CompareForm(const MapContents& contents) {
  ComparedLevel level;
  ForEachRecordList(contents, [&level](const auto& records) { level.push_back(Compare(records)); });
  return level;
}

std::vector<int> MatchObjects(const std::vector<ComparedRecord>& from,
                              const std::vector<ComparedRecord>& to, std::vector<char>* ambiguous) {
  std::vector<int> match(from.size(), -1);
  if (ambiguous) ambiguous->assign(from.size(), 0);
  std::vector<char> taken(to.size(), 0);
  // Identical records, the first of each content first.
  std::unordered_map<std::string_view, std::vector<int>> byKey;
  for (int j = int(to.size()) - 1; j >= 0; --j) byKey[to[size_t(j)].key].push_back(j);
  for (size_t i = 0; i < from.size(); ++i) {
    const auto found = byKey.find(from[i].key);
    if (found == byKey.end() || found->second.empty()) continue;
    match[i] = found->second.back();
    found->second.pop_back();
    taken[size_t(match[i])] = 1;
  }
  std::vector<size_t> leftFrom, leftTo;
  for (size_t i = 0; i < from.size(); ++i)
    if (match[i] < 0) leftFrom.push_back(i);
  for (size_t j = 0; j < to.size(); ++j)
    if (!taken[j]) leftTo.push_back(j);
  if (leftFrom.size() > kMostSimilarLimit || leftTo.size() > kMostSimilarLimit) {
    // Too many to weigh each pair: an edited object is taken to keep its number.
    for (const size_t i : leftFrom)
      if (i < to.size() && !taken[i] && Similar(from[i], to[i])) {
        match[i] = int(i);
        taken[i] = 1;
        if (ambiguous) (*ambiguous)[i] = 1;
      }
    return match;
  }
  // Else the most similar pairs first, the nearest numbers on a tie, so an
  // object moved is not taken by a removed one that merely looks alike.
  struct Candidate {
    size_t equal, distance, from, to;
  };
  std::vector<Candidate> candidates;
  for (const size_t i : leftFrom)
    for (const size_t j : leftTo) {
      if (!Similar(from[i], to[j])) continue;
      candidates.push_back({EqualFields(from[i], to[j]), i > j ? i - j : j - i, i, j});
    }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(b.equal, a.distance, a.from) < std::tie(a.equal, b.distance, b.from);
  });
  for (const Candidate& c : candidates) {
    if (match[c.from] >= 0 || taken[c.to]) continue;
    match[c.from] = int(c.to);
    taken[c.to] = 1;
  }
  if (!ambiguous) return match;
  // A pair is a guess when another candidate of either record has its score:
  // only the numbers' distance chose it.
  const auto pairKey = [](size_t side, size_t index, size_t equal) {
    return (uint64_t(side) << 63) | (uint64_t(index) << 20) | uint64_t(equal);
  };
  std::unordered_map<uint64_t, int> scoreCount;
  for (const Candidate& c : candidates) {
    ++scoreCount[pairKey(0, c.from, c.equal)];
    ++scoreCount[pairKey(1, c.to, c.equal)];
  }
  for (const Candidate& c : candidates)
    if (match[c.from] == int(c.to) &&
        (scoreCount[pairKey(0, c.from, c.equal)] > 1 || scoreCount[pairKey(1, c.to, c.equal)] > 1))
      (*ambiguous)[c.from] = 1;
  return match;
}

const char* ObjectNoun(int section) {
  return LevelRecordKinds::ForIndex(size_t(section), []<class Record>(std::type_identity<Record>) {
    return RecordKind<Record>::kNoun;
  });
}
