// The bitmap font: an atlas texture of the 256 CP1251 codes and one rectangle per
// code, and fixed-pitch text drawn with it in world units.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TextureStore;

struct TFontGlyph {
  float S0 = 0, T0 = 0;  // upper-left corner in the atlas
  float S1 = 0, T1 = 0;  // lower-right corner
};

struct TBitmapFont {
  uint32_t AtlasTexture = 0;
  std::array<TFontGlyph, 256> Glyphs{};
};

// One renderer's fonts by index; entries live as long as the table.
class FontTable {
 public:
  // Rasterises faceName (fontconfig picks a metric-compatible face when the family
  // is not installed) at pointSize on a screen of logicalDpi into an atlasSize²
  // atlas made by textures. Needs a current context. Always returns a valid index:
  // a face that cannot be found or rendered gives an empty atlas.
  int32_t Create(const std::string& faceName, int pointSize, int atlasSize, double logicalDpi,
                 TextureStore& textures);
  // Takes a font made elsewhere (tests build fonts of their own); returns its index.
  int32_t Add(std::unique_ptr<TBitmapFont> font);
  // The font of an index, or null for an index no font was made for.
  const TBitmapFont* Find(int32_t font) const;
  size_t Size() const { return fonts_.size(); }

 private:
  std::vector<std::unique_ptr<TBitmapFont>> fonts_;
};

// Draws CP1251 text with its lower-left corner at (x, y), each character size/2 wide
// and size high, in the current colour. Enable states are restored afterwards; the
// blend function, the alpha function and the atlas binding stay.
void DrawString(const FontTable& fonts, int32_t font, const std::string& cp1251Text, float size,
                float x, float y);

// DrawString in black ringed by a light halo haloWidth wide (world units, one pixel
// of the picture), so the text reads on a dark backdrop as well as on a light one;
// 0 draws no halo. Leaves the colour black.
void DrawLabel(const FontTable& fonts, int32_t font, const std::string& cp1251Text, float size,
               float x, float y, float haloWidth);
