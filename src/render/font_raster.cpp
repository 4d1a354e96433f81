/*
 * Turns a font family name into a square coverage atlas with one cell for each character code.
 * ResolveFontFile has fontconfig pick a scalable font file, FontPixelSize converts points to
 * pixels, and RasteriseFontAtlas loads each glyph with FreeType, records its advance and blits it
 * into the grid. If the face cannot be opened or sized, the atlas comes back all zero instead of
 * raising an error.
 */
#include "render/font_raster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/cp1251.h"

namespace {
constexpr int kPointsPerInch = 72;

// There are 64 units to a pixel, and adding 32 rounds halves upwards: 672 (10.5) gives 704 >> 6 =
// 11, and -160 (-2.5) gives -2.
int FixedToPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }  // 26.6, rounded

// Blends one rendered glyph into the atlas the way antialiased text over black
// accumulates: the brighter coverage wins where glyphs overlap.
void Blit(const FT_Bitmap& bitmap, int left, int top, FontRaster& raster) {
  const int side = raster.atlasSize;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    // Clipping is against the whole atlas, not the cell, so a glyph that overhangs its cell draws
    // into the neighbouring one.
    if (y < 0 || y >= side) continue;
    // pitch is the byte distance between rows and can differ from width because of padding.
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      if (x < 0 || x >= side) continue;
      uint8_t& dst = raster.coverage[static_cast<size_t>(y) * side + x];
      dst = std::max(dst, src[col]);
    }
  }
}

struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FreeTypeLibrary() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

struct FreeTypeFace {
  FT_Face face = nullptr;
  FreeTypeFace(FT_Library library, const FontFile& file) {
    if (library == nullptr || FT_New_Face(library, file.path.c_str(), file.faceIndex, &face) != 0)
      face = nullptr;
  }
  ~FreeTypeFace() {
    if (face != nullptr) FT_Done_Face(face);
  }
};
}  // namespace

std::optional<FontFile> ResolveFontFile(const std::string& faceName) {
  if (FcInit() == FcFalse) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.c_str()));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // fontconfig picks the closest match, so an unknown family name normally yields a substitute
  // font, not a null result.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  std::optional<FontFile> file;
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // path points into match, so the FontFile has to be built before match is destroyed.
    file = FontFile{reinterpret_cast<const char*>(path), index};
  }
  FcPatternDestroy(match);
  return file;
}

int FontPixelSize(int pointSize, double dpi) {
  // 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels.
  return static_cast<int>(std::lround(pointSize * dpi / kPointsPerInch));
}

FontRaster RasteriseFontAtlas(const FontFile& file, int pixelSize, int atlasSize) {
  FontRaster raster;
  raster.atlasSize = std::max(atlasSize, 0);
  raster.coverage.assign(static_cast<size_t>(raster.atlasSize) * raster.atlasSize, 0);
  // Declared before the face so that it is destroyed after it; FT_Done_FreeType would otherwise
  // free the face first.
  FreeTypeLibrary library;
  FreeTypeFace face(library.library, file);
  if (face.face == nullptr || pixelSize <= 0) return raster;
  if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return raster;
  FT_Select_Charmap(face.face, FT_ENCODING_UNICODE);

  const FT_Size_Metrics& metrics = face.face->size->metrics;
  const int ascender = FixedToPixels(metrics.ascender);
  // The descender is normally negative, so subtracting it adds the part below the baseline: 15 and
  // -4 give 19.
  raster.cellHeight = ascender - FixedToPixels(metrics.descender);
  const int cell = raster.atlasSize / kAtlasCells;

  for (int code = 0; code < kFontCodes; ++code) {
    const FT_UInt glyph = FT_Get_Char_Index(face.face, Cp1251ToUnicode(static_cast<uint8_t>(code)));
    // A code the face lacks still measures (as its missing-glyph box) but draws nothing.
    if (FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT) != 0) continue;
    raster.advance[code] = FixedToPixels(face.face->glyph->advance.x);
    if (glyph == 0 || FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = face.face->glyph;
    const int originX = (code % kAtlasCells) * cell;
    const int baseline = (code / kAtlasCells) * cell + ascender;
    // bitmap_top counts upwards from the baseline while atlas rows run downwards, hence the
    // subtraction. With baseline 79 and bitmap_top 11, the first row lands at y = 68.
    Blit(slot->bitmap, originX + slot->bitmap_left, baseline - slot->bitmap_top, raster);
  }
  return raster;
}
