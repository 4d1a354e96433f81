#include "render/font_raster.h"

#include <gtest/gtest.h>

namespace {
constexpr int kAtlas = 256;
constexpr int kCell = kAtlas / kAtlasCells;

int CellCoverage(const FontRaster& r, int code) {
  int sum = 0;
  const int x0 = (code % kAtlasCells) * kCell, y0 = (code / kAtlasCells) * kCell;
  for (int y = y0; y < y0 + kCell; ++y)
    for (int x = x0; x < x0 + kCell; ++x) sum += r.coverage[y * kAtlas + x];
  return sum;
}

const FontRaster& TimesAtlas() {
  static const FontRaster raster = [] {
    const auto file = ResolveFontFile("Times New Roman");
    EXPECT_TRUE(file.has_value());
    return RasteriseFontAtlas(file.value_or(FontFile{}), FontPixelSize(10, 96), kAtlas);
  }();
  return raster;
}

TEST(FontRaster, TenPointsAtNinetySixDpiIsThirteenPixels) {
  EXPECT_EQ(FontPixelSize(10, 96), 13);
  EXPECT_EQ(FontPixelSize(10, 120), 17);
  EXPECT_EQ(FontPixelSize(10, 72), 10);
}

TEST(FontRaster, CellHeightAndAdvancesFollowTheFace) {
  const FontRaster& r = TimesAtlas();
  ASSERT_FALSE(r.empty());
  // A 13-pixel serif face is about 15 pixels from ascender to descender.
  EXPECT_GE(r.cellHeight, 13);
  EXPECT_LE(r.cellHeight, kCell);
  EXPECT_LT(r.advance['i'], r.advance['W']);
  EXPECT_GT(r.advance[' '], 0);
}

TEST(FontRaster, GlyphsSitInTheirCellsFromTheTopLeft) {
  const FontRaster& r = TimesAtlas();
  // Latin, digits and the CP1251 Cyrillic letters (А = 0xC0, я = 0xFF) are drawn.
  for (int code : std::initializer_list<int>{'A', 'g', '7', 0xC0, 0xE6, 0xFF}) {
    SCOPED_TRACE(code);
    EXPECT_GT(CellCoverage(r, code), 0);
  }
  // Control codes and the space draw nothing.
  for (int code : std::initializer_list<int>{0, 10, ' '})
    EXPECT_EQ(CellCoverage(r, code), 0) << code;
  // The glyph of A hangs from the cell's top: coverage in the cell's upper rows,
  // none in the last rows below the baseline.
  const int x0 = ('A' % kAtlasCells) * kCell, y0 = ('A' / kAtlasCells) * kCell;
  int top = 0, bottom = 0;
  for (int x = x0; x < x0 + kCell; ++x) {
    for (int y = y0; y < y0 + 6; ++y) top += r.coverage[y * kAtlas + x];
    bottom += r.coverage[(y0 + kCell - 1) * kAtlas + x];
  }
  EXPECT_GT(top, 0);
  EXPECT_EQ(bottom, 0);
}

TEST(FontRaster, UnreadableFaceGivesAnEmptyAtlas) {
  const FontRaster r = RasteriseFontAtlas(FontFile{"/nonexistent/font.ttf", 0}, 13, kAtlas);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(r.coverage.size(), static_cast<size_t>(kAtlas * kAtlas));
  for (uint8_t v : r.coverage) ASSERT_EQ(v, 0);
}
}  // namespace
