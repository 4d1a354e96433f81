// Scaling down by whole factors: sizes, the box means and the edge boxes.
#include "render/image_downscale.h"

#include <gtest/gtest.h>

#include "render/thumbnail.h"

namespace {

TEST(DownscaleFactor, SmallestWholeFactorThatFits) {
  struct Case {
    int w, h, maxSide, factor;
  };
  const Case cases[] = {{2048, 2048, 2048, 1}, {2049, 10, 2048, 2}, {8192, 8192, 2048, 4},
                        {10, 6145, 2048, 4},   {1, 1, 2048, 1},     {5000, 3000, 2048, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(DownscaleFactor(c.w, c.h, c.maxSide), c.factor) << c.w << "x" << c.h;
}

TEST(DownscaleImage, RoundedBoxMeansWithSmallerBoxesAtTheEdges) {
  // 3 × 3 grey pixels, factor 2: boxes of 4, 2 (right), 2 (bottom) and 1 pixel.
  const uint8_t grey[] = {10, 20, 31,  //
                          40, 51, 60,  //
                          70, 80, 90};
  const ScaledImage scaled = DownscaleImage(grey, 3, 3, 1, 2);
  ASSERT_EQ(scaled.width, 2);
  ASSERT_EQ(scaled.height, 2);
  // (10+20+40+51)/4 = 30.25, (31+60)/2 = 45.5, (70+80)/2 = 75, 90.
  EXPECT_EQ(scaled.pixels, (std::vector<uint8_t>{30, 46, 75, 90}));
}

TEST(DownscaleImage, KeepsChannelsApart) {
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 0};  // red opaque, blue clear
  const ScaledImage scaled = DownscaleImage(rgba, 2, 1, 4, 2);
  ASSERT_EQ(scaled.width, 1);
  ASSERT_EQ(scaled.height, 1);
  EXPECT_EQ(scaled.pixels, (std::vector<uint8_t>{128, 0, 128, 128}));
}

// Rows that come bottom first are turned top first; RGB gets opaque alpha; any
// other layout makes no thumbnail.
TEST(MakeThumbnail, TopRowFirstInRgba) {
  const uint8_t bottomThenTop[] = {0, 0, 9, 7, 0, 0};  // 1 x 2 RGB: blue below red
  const ThumbnailPixels turned = MakeThumbnail(bottomThenTop, 1, 2, 3, true);
  EXPECT_EQ(turned.rgba, (std::vector<uint8_t>{7, 0, 0, 255, 0, 0, 9, 255}));
  const ThumbnailPixels asIs = MakeThumbnail(bottomThenTop, 1, 2, 3, false);
  EXPECT_EQ(asIs.rgba, (std::vector<uint8_t>{0, 0, 9, 255, 7, 0, 0, 255}));
  const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};  // 2 x 1, halved to one pixel
  EXPECT_EQ(MakeThumbnail(rgba, 2, 1, 4, false, 1).rgba, (std::vector<uint8_t>{3, 4, 5, 6}));
  const uint8_t greyAlpha[] = {1, 2};
  EXPECT_TRUE(MakeThumbnail(greyAlpha, 1, 1, 2, false).rgba.empty());
}

}  // namespace
