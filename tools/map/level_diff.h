// What changed between two versions of a level, object by object (matched as
// level_match.h tells), for `tarvelon-map diff` and the merge's messages.
#pragma once

#include <string>
#include <vector>

#include "mapfile/map_file.h"

struct FieldChange {
  std::string field, before, after;  // values as JSON text
};

enum class ChangeType { Removed, Added, Moved, Changed, Renumbered };

struct ObjectChange {
  ChangeType type;
  int section;                      // the kind's place in the list (level/record_kinds.h)
  int before = 0;                   // number in the first level (1-based), 0 when added
  int after = 0;                    // number in the second, 0 when removed
  std::string record;               // an added or removed record's line
  std::vector<FieldChange> fields;  // of a moved or changed one
};

struct LevelDiff {
  std::vector<ObjectChange> changes;  // by section, then by type, then by number
  bool rowsDiffer = false;            // same objects, but stored Row or Slot differ
  bool Same() const { return changes.empty() && !rowsDiffer; }
};

LevelDiff DiffLevels(const MapContents& a, const MapContents& b);
// Lines for the eye: a count per kind, then one line per object.
std::string DiffText(const LevelDiff& diff);
// The same as JSON: {"same": false, "sprites": {"added": [...], ...}, ...}.
std::string DiffJson(const LevelDiff& diff);
