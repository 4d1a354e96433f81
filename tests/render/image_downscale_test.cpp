// Scaling down by whole factors: sizes, the box means and the edge boxes.
#include "render/image_downscale.h"

#include <gtest/gtest.h>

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

}  // namespace
