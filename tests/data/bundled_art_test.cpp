// The bundled pictures as the view uses them: the sky is drawn as squares side by
// side, so its picture must run on across its own edges; nebulae lie over the sky,
// so they must fade out in their own alpha rather than end in a black square; and
// every image the sample level names must be in the catalogue folder.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "mapfile/map_file.h"

namespace {
const std::string kData = TARVELON_DATA_DIR;
const std::string kSprites = kData + "/qirel_resurs/sprites/";

// Grey levels of a picture, row by row.
struct Grey {
  int width = 0, height = 0;
  std::vector<int> levels;
  int at(int x, int y) const { return levels[size_t(y) * width + x]; }
};

Grey GreyOf(const QImage& image) {
  Grey grey{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) grey.levels.push_back(qGray(image.pixel(x, y)));
  return grey;
}

// The picture turned a quarter, so columns become rows: one check serves both ways.
Grey Transposed(const Grey& g) {
  Grey t{g.height, g.width, std::vector<int>(g.levels.size())};
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) t.levels[size_t(x) * t.width + y] = g.at(x, y);
  return t;
}

// Mean step between columns x and x + 1 (mod width) over all rows.
double StepAfterColumn(const Grey& g, int x) {
  double sum = 0;
  for (int y = 0; y < g.height; ++y) sum += std::abs(g.at((x + 1) % g.width, y) - g.at(x, y));
  return sum / g.height;
}

// Mean level of columns [from, from + width) in rows [top, top + height).
double BandMean(const Grey& g, int from, int width, int top, int height) {
  double sum = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = from; x < from + width; ++x) sum += g.at(x, y);
  return sum / (width * height);
}

// Across the wrap from the last column to the first: no sharper a step than at
// the edges of the picture's own 16-pixel compression blocks inside, and no
// lighter or darker band on one side than across the middle.
void ExpectColumnsRunOnAcrossTheEdge(const Grey& g) {
  double sharpestInside = 0;
  for (int x = 15; x + 1 < g.width; x += 16)
    sharpestInside = std::max(sharpestInside, StepAfterColumn(g, x));
  EXPECT_LE(StepAfterColumn(g, g.width - 1), sharpestInside);

  constexpr int kBand = 16, kBlock = 32;
  double acrossEdge = 0, acrossMiddle = 0;
  for (int top = 0; top + kBlock <= g.height; top += kBlock) {
    acrossEdge += std::abs(BandMean(g, g.width - kBand, kBand, top, kBlock) -
                           BandMean(g, 0, kBand, top, kBlock));
    acrossMiddle += std::abs(BandMean(g, g.width / 2 - kBand, kBand, top, kBlock) -
                             BandMean(g, g.width / 2, kBand, top, kBlock));
  }
  EXPECT_LE(acrossEdge, 2 * acrossMiddle + 1);
}

TEST(BundledArt, TheSkyTilesWithoutASeam) {
  const QImage sky(QString::fromStdString(kData + "/qirel_resurs/sky/g.jpg"));
  ASSERT_FALSE(sky.isNull());
  const Grey grey = GreyOf(sky);
  {
    SCOPED_TRACE("left and right edges");
    ExpectColumnsRunOnAcrossTheEdge(grey);
  }
  {
    SCOPED_TRACE("top and bottom edges");
    ExpectColumnsRunOnAcrossTheEdge(Transposed(grey));
  }
}

// Each nebula is clear all round its border, densest inside, and mostly in
// between: a soft cloud, not a hard shape.
TEST(BundledArt, NebulaeFadeOutInTheirOwnAlpha) {
  int nebulae = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSprites)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("nebula", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++nebulae;
    EXPECT_EQ(entry.path().extension(), ".png");
    const QImage image = QImage(QString::fromStdString(entry.path().string()))
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(image.hasAlphaChannel());
    const int w = image.width(), h = image.height();
    int border = 0, clearBorder = 0, seen = 0, partial = 0, densest = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int alpha = qAlpha(image.pixel(x, y));
        densest = std::max(densest, alpha);
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) ++border, clearBorder += alpha == 0;
        if (alpha > 0) ++seen, partial += alpha < 255;
      }
    EXPECT_EQ(clearBorder, border);
    EXPECT_GT(densest, 128);
    EXPECT_GT(partial, seen * 9 / 10);
  }
  EXPECT_EQ(nebulae, 3);
}

TEST(BundledArt, EveryImageTheSampleLevelNamesIsBundled) {
  MapContents level;
  ASSERT_TRUE(ReadMapFile(kData + "/levels/demo.map", level).ok());
  ASSERT_FALSE(level.sprites.empty());
  for (const TXObject& sprite : level.sprites)
    EXPECT_TRUE(std::filesystem::is_regular_file(kSprites + sprite.FileName.str()))
        << sprite.FileName.str();
}
}  // namespace
