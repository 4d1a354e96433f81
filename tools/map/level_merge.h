// Three versions of a level merged object by object, as a git merge driver
// does: the objects of BASE matched in OURS and in THEIRS (level_match.h).
// - An object changed on one side only takes that change; changed on both,
//   the fields each side changed combine, and a field changed to two values is
//   a conflict. Removed on one side and unchanged on the other, it goes;
//   removed on one side and changed on the other is a conflict.
// - Objects added on either side are kept, ours first; one added alike on both
//   sides is kept once.
// - The list order is ours, unless only theirs changed the order of the
//   objects both kept: then theirs. Both changing it differently is a conflict.
//   An order that a side's own deletes leave (the last object takes the freed
//   number) is no change; when both only deleted, all the deletes are replayed
//   on the base, highest number first.
// - A match that is a guess (level_match.h) with the other side changing or
//   removing that object is a conflict.
// Row and Slot are filed afresh, as a load files them.
#pragma once

#include <string>
#include <vector>

#include "mapfile/map_file.h"

struct LevelMerge {
  MapContents level;                   // valid when there are no conflicts
  std::vector<std::string> conflicts;  // "sprite 3: Y: ours 2.5, theirs 3"
};

LevelMerge MergeLevels(const MapContents& base, const MapContents& ours, const MapContents& theirs);
