// Which records of two versions of a level are the same object. Records carry
// no ids, so an object is known by its content and its place in the list: an
// unchanged record is matched to an identical one (the first not yet taken, in
// list order), then each record left over to the one left over at its own
// number, or else to the one that shares the most fields with it, when at
// least half of its fields are the same. Row and Slot are left out of the
// comparison: they follow from Y and from the list order.
#pragma once

#include <string>
#include <vector>

#include "mapfile/map_file.h"
#include "mapjson/record_lines.h"

// One record as compared: its fields but Row and Slot.
struct ComparedRecord {
  std::vector<FieldText> fields;
  std::string key;  // the fields' text, joined: equal keys, equal records
};

// The sections of a level as compared, in file order.
using ComparedLevel = std::vector<std::vector<ComparedRecord>>;
ComparedLevel CompareForm(const MapContents& contents);

// For each record of `from`, the index of the same object in `to`, or -1.
// `ambiguous`, when given, is set per record of `from` matched by a guess:
// another record left over scores the same with one of the pair, or the pair
// is only taken for keeping its number. A merge must not build on such a pair.
std::vector<int> MatchObjects(const std::vector<ComparedRecord>& from,
                              const std::vector<ComparedRecord>& to,
                              std::vector<char>* ambiguous = nullptr);

// The kind's name in messages: "sprite", "generator", "gun".
const char* ObjectNoun(int section);
