/*
 * Condenses a level into a fixed raster whose cells hold object counts and summed sprite colours,
 * so a distant view can be drawn from sums. Build fills the raster, Sum adds up a block of it, and
 * BuiltFor tells whether it still matches a level. Colours stay undivided sums throughout, because
 * only sums can be added across cells.
 */
#include "render/level_marks.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "render/view_geometry.h"

namespace {
constexpr float kByte = 255.0f;

// Keeps NaN and infinities away from the cell lookup, since a NaN passes through std::clamp and
// has no defined integer value. Objects left out of the cells still count in counts_.
bool Placed(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

KindCounts CountsIn(const Level& level) {
  KindCounts counts{};
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    counts[RecordIndex<Record>()] = (level.*RecordKind<Record>::kSystem).Count;
  });
  return counts;
}

// What an object adds to its cell besides its count: a sprite its image's colour
// (grey for an image outside the catalogue), the other kinds nothing.
void AddColour(MarkCell& cell, const TXObject& s, const std::vector<MarkColour>& spriteColours) {
  const MarkColour grey;
  const MarkColour& colour =
      s.CatalogueIndex >= 0 && size_t(s.CatalogueIndex) < spriteColours.size()
          ? spriteColours[size_t(s.CatalogueIndex)]
          : grey;
  // The mean is this sum over the cell's sprite count: reds of 1 and 0.5 give 1.5 for two sprites,
  // so 0.75.
  cell.r += colour.r;
  cell.g += colour.g;
  cell.b += colour.b;
}
// Overload resolution prefers the plain function above for TXObject, so this one takes the other
// kinds.
template <class Record>
void AddColour(MarkCell&, const Record&, const std::vector<MarkColour>&) {}
}  // namespace

MarkColour AverageColourOf(const uint8_t* rgba, int width, int height) {
  double r = 0, g = 0, b = 0, weight = 0;
  // A negative side counts as zero, so nothing is read.
  const size_t texels = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  for (size_t i = 0; i < texels; ++i) {
    const uint8_t* p = rgba + i * 4;
    const double a = p[3];
    // An opaque red texel beside a fully transparent white one gives pure red, as the white has
    // weight 0.
    r += p[0] * a;
    g += p[1] * a;
    b += p[2] * a;
    weight += a;
  }
  if (weight == 0) return {};
  return {float(r / weight / kByte), float(g / weight / kByte), float(b / weight / kByte)};
}

void MarkCell::Add(const MarkCell& other) {
  r += other.r;
  g += other.g;
  b += other.b;
  for (size_t k = 0; k < counts.size(); ++k) counts[k] += other.counts[k];
}

// Goes by the counts, because black sprites leave the colour sums at zero.
bool MarkCell::Empty() const {
  for (const int32_t count : counts)
    if (count != 0) return false;
  return true;
}

double MarkColumnLeft(int32_t column) {
  const double half = LevelHalfWidth();
  return -half + 2 * half * column / kMarkColumns;
}

int32_t MarkColumnOf(float x) {
  const double half = LevelHalfWidth();
  // With a half width of 4, x = -2.5 falls in column 1, and x = 4 gives 8, clamped to 7. Clamping
  // before the cast keeps a huge x from overflowing the integer.
  const double column = std::floor((double(x) + half) / (2 * half) * kMarkColumns);
  return int32_t(std::clamp(column, 0.0, double(kMarkColumns - 1)));
}

void LevelMarks::Build(const Level& level, const std::vector<MarkColour>& spriteColours,
                       uint64_t revision) {
  built_ = true;
  revision_ = revision;
  level_ = &level;
  counts_ = CountsIn(level);
  // Starts from empty cells, so a rebuild does not add to the previous counts.
  cells_.assign(size_t(kRowCount) * kMarkColumns, MarkCell{});
  const auto cellAt = [this](float x, float y) -> MarkCell& {
    return cells_[size_t(RowOfY(y)) * kMarkColumns + size_t(MarkColumnOf(x))];
  };
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const auto& system = level.*RecordKind<Record>::kSystem;
    for (int32_t i = 0; i < system.Count; ++i) {
      const Record& object = system.Items[i];
      if (!Placed(object.X, object.Y)) continue;
      MarkCell& cell = cellAt(object.X, object.Y);
      ++cell.counts[RecordIndex<Record>()];
      AddColour(cell, object, spriteColours);
    }
  });
}

MarkCell LevelMarks::Sum(int32_t firstRow, int32_t lastRow, int32_t firstColumn,
                         int32_t lastColumn) const {
  MarkCell sum;
  if (cells_.empty()) return sum;
  // Ranges may reach past the raster: columns -2 to 9 become 0 to 7, and a range wholly outside
  // sums to an empty cell.
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, kRowCount - 1);
  firstColumn = std::max(firstColumn, 0);
  lastColumn = std::min(lastColumn, kMarkColumns - 1);
  for (int32_t row = firstRow; row <= lastRow; ++row)
    for (int32_t column = firstColumn; column <= lastColumn; ++column)
      sum.Add(cells_[size_t(row) * kMarkColumns + size_t(column)]);
  return sum;
}

bool LevelMarks::BuiltFor(uint64_t revision, const Level& level) const {
  // The level's address is only compared. Comparing counts catches objects added or removed under
  // the same revision; a move shows only through the revision.
  return built_ && revision_ == revision && level_ == &level && counts_ == CountsIn(level);
}
