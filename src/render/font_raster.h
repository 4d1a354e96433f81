// Rasterises the 256 CP1251 codes of a face into a square atlas of 16 × 16 cells, as
// white-on-black coverage, and measures each character. Pure FreeType + fontconfig:
// no GL, so it can be checked without a context.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int kAtlasCells = 16;  // cells per side
constexpr int kFontCodes = 256;

struct FontFile {
  std::string path;
  int faceIndex = 0;
};

struct FontRaster {
  int atlasSize = 0;                      // side in pixels
  std::vector<uint8_t> coverage;          // atlasSize², top row first, 0..255
  std::array<int, kFontCodes> advance{};  // pixels
  int cellHeight = 0;                     // ascender - descender, pixels
  bool empty() const { return cellHeight == 0; }
};

// The file fontconfig picks for a family name (a metric-compatible substitute when
// the family itself is not installed); none when fontconfig has no font at all.
std::optional<FontFile> ResolveFontFile(const std::string& faceName);

// Pixel size of a point size on a screen of the given dots per inch, rounded.
int FontPixelSize(int pointSize, double dpi);

// Draws code c with its cell's top-left corner as the text origin (baseline at the
// top + ascender). A face that cannot be opened gives an all-black atlas with zero
// metrics, never an error.
FontRaster RasteriseFontAtlas(const FontFile& file, int pixelSize, int atlasSize);
