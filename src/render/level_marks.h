// The level as the view shows it from far away, where a row is a few pixels or
// less: every object counted into a cell of a coarse raster (a row along the
// level, one of kMarkColumns across the strip) with the colour it adds. A frame
// then draws one mark per cell group it can show, so its cost follows the view's
// pixels, not the number of objects. Plain values; no GL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "level/record_kinds.h"

inline constexpr int32_t kMarkColumns = 8;

struct MarkColour {
  float r = 0.5f, g = 0.5f, b = 0.5f;
  bool operator==(const MarkColour&) const = default;
};

// The colour an image shows from far away: its texels' mean weighted by their
// alpha (transparent texels show nothing); grey for an image with no visible texel.
//   rgba: rows of width × 4 bytes.
MarkColour AverageColourOf(const uint8_t* rgba, int width, int height);

// One count per kind of object, by ObjectKind.
using KindCounts = std::array<int32_t, kRecordKindCount>;

struct MarkCell {
  float r = 0, g = 0, b = 0;  // the sprites' image colours summed
  KindCounts counts{};
  int32_t Of(ObjectKind kind) const { return counts[static_cast<size_t>(kind)]; }
  void Add(const MarkCell& other);
  bool Empty() const;
};

// The column across the strip of a level X, 0..kMarkColumns-1; objects beyond the
// strip's edges count in its outer columns.
int32_t MarkColumnOf(float x);
// The left edge of column `column` (kMarkColumns gives the strip's right edge).
double MarkColumnLeft(int32_t column);

class LevelMarks {
 public:
  // Counts every object with a finite place; spriteColours gives the colour of
  // each catalogue entry (an entry outside it shows grey). The raster's size is
  // fixed (the row table × kMarkColumns), whatever the level holds.
  // revision: the frame's FrameView::LevelRevision, kept to tell when to build again.
  void Build(const Level& level, const std::vector<MarkColour>& spriteColours, uint64_t revision);
  // The cells of rows [firstRow, lastRow] × columns [firstColumn, lastColumn], summed.
  MarkCell Sum(int32_t firstRow, int32_t lastRow, int32_t firstColumn, int32_t lastColumn) const;

  // Built from this level at this revision (and its counts are still those).
  bool BuiltFor(uint64_t revision, const Level& level) const;

 private:
  std::vector<MarkCell> cells_;  // row-major: kRowCount rows of kMarkColumns
  bool built_ = false;
  uint64_t revision_ = 0;
  const Level* level_ = nullptr;
  KindCounts counts_{};
};
