// The objects panel's filter: a Y range typed as "10..20" (inclusive; either end
// may be left out: "..5", "30.."), or else a piece of the objects' names (the
// panel's name column), matched without regard to case. A text that is no range
// ("a..b", "5..2", "..") filters by name like any other.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <limits>
#include <vector>

#include "editor/property_table.h"
#include "level/level.h"

struct ObjectFilter {
  enum class By { Nothing, Name, YRange };
  By by = By::Nothing;
  QString name;
  // Single precision, as the level keeps Y: "..0.1" keeps an object the panel
  // shows at 0.1.
  float fromY = -std::numeric_limits<float>::infinity();
  float toY = std::numeric_limits<float>::infinity();

  bool KeepsY(float y) const { return y >= fromY && y <= toY; }
};

// Blank text filters nothing; spaces around a range or a name do not count.
ObjectFilter ParseObjectFilter(const QString& text);

// The numbers of the objects of `kind` that the filter keeps, in number order,
// from one pass over the kind's list; each distinct name is compared once. A
// name is the kind's name column's text (editor/property_table.h), `lists` the
// captions it may come from.
std::vector<int32_t> FilteredNumbers(const Level& level, ObjectKind kind,
                                     const ObjectFilter& filter, const GeneratorLists& lists);
// Whether the filter keeps object `number` (1-based, in the level) of `kind`:
// what FilteredNumbers decides for it, for one object.
bool FilterKeeps(const Level& level, ObjectKind kind, const ObjectFilter& filter,
                 const GeneratorLists& lists, int32_t number);
