/*
 * Turns a rasterised face into a luminance-alpha texture with one texture rectangle per code, then
 * draws text as a row of quads. Create rasterises, uploads and computes the rectangles in that
 * order, then hands the font to Add, whose index DrawString resolves through Find. DrawLabel sets
 * its own colours around DrawString, which draws in the current one.
 */
#include "render/gl/font.h"

#include <GL/gl.h>

#include "render/font_raster.h"
#include "render/gl/textures.h"

namespace {
constexpr float kGlyphInset = 0.001f;  // a quarter pixel at 256: keeps neighbours out
constexpr float kAlphaThreshold = 0.1f;
constexpr uint8_t kAtlasLuminance = 255;
constexpr float kLabelColour[] = {0.0f, 0.0f, 0.0f};
constexpr float kHaloColour[] = {1.0f, 1.0f, 1.0f};
// The eight neighbours of a pixel: the halo is the text drawn at each of them.
constexpr int kHaloSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// Luminance 255 and alpha = coverage, bottom row first (t = 0 at the atlas bottom).
std::vector<uint8_t> AtlasPixels(const FontRaster& raster) {
  const int side = raster.atlasSize;
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 2);
  for (int row = 0; row < side; ++row) {
    // Rows are read backwards to flip the picture: with side 256, output row 0 copies source row
    // 255 and output row 255 copies source row 0.
    const uint8_t* src = &raster.coverage[static_cast<size_t>(side - 1 - row) * side];
    uint8_t* dst = &pixels[static_cast<size_t>(row) * side * 2];
    for (int x = 0; x < side; ++x) {
      dst[2 * x] = kAtlasLuminance;
      dst[2 * x + 1] = src[x];
    }
  }
  return pixels;
}
}  // namespace

int32_t FontTable::Create(const std::string& faceName, int pointSize, int atlasSize,
                          double logicalDpi, TextureStore& textures) {
  FontRaster raster;
  if (const auto file = ResolveFontFile(faceName))
    raster = RasteriseFontAtlas(*file, FontPixelSize(pointSize, logicalDpi), atlasSize);
  else
    raster = RasteriseFontAtlas(FontFile{}, 0, atlasSize);

  auto made = std::make_unique<TBitmapFont>();
  TBitmapFont& font = *made;
  const std::vector<uint8_t> pixels = AtlasPixels(raster);
  font.AtlasTexture = textures.TextureFromMemory(static_cast<uint16_t>(raster.atlasSize),
                                                 static_cast<uint16_t>(raster.atlasSize),
                                                 GL_LUMINANCE_ALPHA, pixels.data());
  const float side = static_cast<float>(raster.atlasSize);
  for (int c = 0; c < kFontCodes; ++c) {
    // Code 65 sits in column 1, row 4: u = 0.0635 and v = 0.251, so T0 = 0.749. With side 256,
    // advance 10 and cell height 16, S1 is about 0.1026 and T1 = 0.6865. Zero metrics give S1 = S0
    // and T1 = T0.
    const float u = static_cast<float>(c % kAtlasCells) / kAtlasCells + kGlyphInset;
    const float v = static_cast<float>(c / kAtlasCells) / kAtlasCells + kGlyphInset;
    TFontGlyph& g = font.Glyphs[c];
    g.S0 = u;
    g.T0 = 1 - v;
    g.S1 = side > 0 ? u + raster.advance[c] / side : u;
    g.T1 = side > 0 ? 1 - v - raster.cellHeight / side : 1 - v;
  }
  return Add(std::move(made));
}

int32_t FontTable::Add(std::unique_ptr<TBitmapFont> font) {
  fonts_.push_back(std::move(font));
  return static_cast<int32_t>(fonts_.size() - 1);
}

const TBitmapFont* FontTable::Find(int32_t font) const {
  return font >= 0 && static_cast<size_t>(font) < fonts_.size() ? fonts_[font].get() : nullptr;
}

void DrawString(const FontTable& fonts, int32_t font, const std::string& cp1251Text, float size,
                float x, float y) {
  // An index no font was made for draws nothing rather than reading past the table.
  const TBitmapFont* found = fonts.Find(font);
  if (found == nullptr) return;
  const TBitmapFont& f = *found;
  // Depth testing goes off so that text shows over what was drawn before. Blending is not switched
  // on here: soft edges need the caller to have enabled it.
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, kAlphaThreshold);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, f.AtlasTexture);
  glPushMatrix();
  glTranslatef(x, y, 0);
  const float pitch = size / 2;
  // The character count is a 16-bit number, as the font has always taken it.
  const uint16_t count = static_cast<uint16_t>(cp1251Text.size());
  for (uint16_t i = 0; i < count; ++i) {
    // A plain char may be signed, so code 192 could arrive as -64; the cast keeps the index within
    // 0..255.
    const TFontGlyph& g = f.Glyphs[static_cast<uint8_t>(cp1251Text[i])];
    glBegin(GL_POLYGON);
    glTexCoord2f(g.S0, g.T0);
    glVertex3f(0, size, 0);
    glTexCoord2f(g.S1, g.T0);
    glVertex3f(pitch, size, 0);
    glTexCoord2f(g.S1, g.T1);
    glVertex3f(pitch, 0, 0);
    glTexCoord2f(g.S0, g.T1);
    glVertex3f(0, 0, 0);
    glEnd();
    // Steps one pitch whatever the letter: the glyph's advance only sets how much of the atlas is
    // stretched over that width, so narrow and wide letters take equal space.
    glTranslatef(pitch, 0, 0);
  }
  glPopMatrix();
  glPopAttrib();
}

void DrawLabel(const FontTable& fonts, int32_t font, const std::string& cp1251Text, float size,
               float x, float y, float haloWidth) {
  if (haloWidth > 0) {
    glColor3fv(kHaloColour);
    // With depth testing off, draw order decides: the light copies go first, or they would cover
    // the black text.
    for (const auto& [dx, dy] : kHaloSteps)
      DrawString(fonts, font, cp1251Text, size, x + dx * haloWidth, y + dy * haloWidth);
  }
  glColor3fv(kLabelColour);
  DrawString(fonts, font, cp1251Text, size, x, y);
}
