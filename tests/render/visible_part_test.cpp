// The part of an image that can show when drawn blended, from its alpha.
#include "render/visible_part.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Texel {
  int column, row;
};

struct Case {
  const char* name;
  int width, height, channels;
  std::vector<Texel> visible;  // texels with alpha above 0
  TexturePart expected;
};

TEST(VisiblePartOfAlpha, KeepsWhatBilinearSamplesReach) {
  const Case cases[] = {
      // Columns 5..5 of 16 keep s in [5 + 0.5 - 1.5, 5 + 0.5 + 1.5] / 16.
      {"OneTexel", 16, 8, 4, {{5, 3}}, {4 / 16.0f, 7 / 16.0f, 2 / 8.0f, 5 / 8.0f}},
      {"Span", 16, 16, 4, {{3, 6}, {12, 9}}, {2 / 16.0f, 14 / 16.0f, 5 / 16.0f, 11 / 16.0f}},
      {"GreyWithAlpha", 8, 8, 2, {{4, 4}}, {3 / 8.0f, 6 / 8.0f, 3 / 8.0f, 6 / 8.0f}},
      // One texel from an edge: the reach is cut at 0.
      {"NearTheLeftEdge", 16, 16, 4, {{1, 8}}, {0, 3 / 16.0f, 7 / 16.0f, 10 / 16.0f}},
      // On an edge, repeat wrapping shows the texel at the opposite edge too.
      {"OnTheLeftEdge", 16, 16, 4, {{0, 8}}, {0, 1, 7 / 16.0f, 10 / 16.0f}},
      {"OnTheLastRow", 16, 16, 4, {{8, 15}}, {7 / 16.0f, 10 / 16.0f, 0, 1}},
      {"NothingVisible", 16, 16, 4, {}, {}},
      {"EveryTexelVisible", 2, 2, 4, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * c.channels, 200);
    for (size_t i = c.channels - 1; i < pixels.size(); i += c.channels) pixels[i] = 0;
    for (const Texel& t : c.visible)
      pixels[(static_cast<size_t>(t.row) * c.width + t.column) * c.channels + c.channels - 1] = 1;
    const TexturePart part = VisiblePartOfAlpha(pixels.data(), c.width, c.height, c.channels);
    EXPECT_FLOAT_EQ(part.s0, c.expected.s0);
    EXPECT_FLOAT_EQ(part.s1, c.expected.s1);
    EXPECT_FLOAT_EQ(part.t0, c.expected.t0);
    EXPECT_FLOAT_EQ(part.t1, c.expected.t1);
  }
}

TEST(VisiblePartOfAlpha, NoImageIsWhole) {
  const uint8_t pixel[4] = {};
  EXPECT_EQ(VisiblePartOfAlpha(nullptr, 4, 4, 4), TexturePart{});
  EXPECT_EQ(VisiblePartOfAlpha(pixel, 0, 1, 4), TexturePart{});
  EXPECT_EQ(VisiblePartOfAlpha(pixel, 1, -1, 4), TexturePart{});
}
}  // namespace
