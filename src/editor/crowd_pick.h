// All the objects of one kind under a point of the level, topmost first, found
// from the row index and each object's quad as the pick pass draws it, so a
// crowd of overlapping objects can be gone through one by one (Alt+click, the
// right-click menu) without drawing a pick pass per object. Plain C++.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "editor/kinds/kinds.h"
#include "level/level.h"
#include "level/row_index.h"

// The quad an object is picked by, in world units: centred on (x, y), turned
// by `angle` degrees, width along its own X.
struct PickQuad {
  float x = 0, y = 0, angle = 0, width = 0, height = 0;
};

// Each kind's quad is its description's (KindOf<Record>::PickQuadOf), as the
// pick pass draws it (render/gl/*_draw.cpp), so the topmost here is what a plain
// click picks.

// The point lies on the quad, edges included.
bool Covers(const PickQuad& quad, TPoint2f point);

// The numbers of the objects of `system` in `rows` whose pick quads cover
// `point`, topmost first: the reverse of the drawing order (row by row, each by
// slot), since a later object is drawn over an earlier one.
template <class System>
std::vector<int32_t> ObjectsUnderPoint(const System& system, TPoint2f point, RowRange rows) {
  std::vector<int32_t> under;
  using Record = std::decay_t<decltype(system.Items[0])>;
  system.ForEachInRows(rows, [&](int32_t i) {
    if (Covers(KindOf<Record>::PickQuadOf(system, system.Items[i]), point)) under.push_back(i + 1);
  });
  std::reverse(under.begin(), under.end());
  return under;
}

// The object an Alt+click at a point chooses among `under` (topmost first): the
// one below `chosen` when the choice is that one object among them, going round
// to the topmost after the lowest; else the topmost. None when nothing is under.
std::optional<int32_t> NextInCrowd(const std::vector<int32_t>& under,
                                   const std::vector<int32_t>& chosen);
