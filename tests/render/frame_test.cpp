// The visible pass: the sky, the preview it is handed and the two text lines, on
// the real back buffer.
#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "gl_fixture.h"
#include "render/gl/grid.h"
#include "render/gl/passes.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"
#include "render/gl/sky.h"

namespace {
constexpr Rgb kYellow{204, 204, 0};
constexpr Rgb kWhite{255, 255, 255};

class FrameTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    view.Font = SolidFont();
  }
};

// The sky is drawn in grey 0.4 around the place it is given.
TEST_F(FrameTest, SkyIsDrawnDimmedAtItsPlace) {
  LookDownAt(0, 3.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky(State().SavedModelView, SolidTexture(255, 255, 255), TPoint3f{0, 4.5f, 0});
  EXPECT_EQ(ColourAt(0, 3.6), (Rgb{102, 102, 102}));  // the square spans Y 3.5 .. 5.5
  EXPECT_EQ(ColourAt(0, 3.4), (Rgb{0, 0, 0}));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

struct SkyCase {
  const char* name;
  float cameraY;
  float skyY;  // where the application's follow rule put the sky
};

void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.name; }

class FrameSky : public FrameTest, public testing::WithParamInterface<SkyCase> {};

// The sky squares lie end to end along the strip through the sky's place, so every
// row of the view has its backdrop wherever the camera and the sky are; the
// squares keep their places, one of them around the sky's place, as at the start.
TEST_P(FrameSky, FillsTheViewWhereverTheCameraIs) {
  const SkyCase& c = GetParam();
  view.Camera.CameraY = c.cameraY;
  view.SkyPosition = Point3f(0, c.skyY, 0);
  // Upper half white, lower half grey: shows where each square lies.
  const uint8_t halves[8] = {255, 255, 255, 255, 128, 128, 128, 255};
  State().Images.Sky = State().Textures.TextureFromMemory(1, 2, GL_RGBA, halves);
  glBindTexture(GL_TEXTURE_2D, State().Images.Sky);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  renderer.RenderFrame(view, level, Preview{});
  // Before the level's start all the view lies under the shade of what is outside
  // the strip (grey 0.4, then 0.55 of that).
  const bool beforeStart = c.cameraY + 0.75f < 0;
  const Rgb kUpper = beforeStart ? Rgb{56, 56, 56} : Rgb{102, 102, 102};
  const Rgb kLower = beforeStart ? Rgb{28, 28, 28} : Rgb{51, 51, 51};
  // Columns clear of the two text lines at the left.
  for (const int x : {kPanelWidth / 2, kPanelWidth - 1})
    for (int row = 0; row < kPanelHeight; ++row) {
      const Rgb p = PixelAt(x, row);
      ASSERT_TRUE(p == kUpper || p == kLower) << "column " << x << ", row " << row;
    }
  // The square nearest the camera, centred a whole number of sides from the sky.
  const double centre = c.skyY + 2 * std::round((c.cameraY - c.skyY) / 2);
  for (const double y : {centre + 0.5, centre - 0.5}) {
    if (std::abs(y - c.cameraY) < 0.7) {
      EXPECT_EQ(ColourAt(0, y), y > centre ? kUpper : kLower) << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, FrameSky,
                         testing::Values(SkyCase{"AtTheStart", kCameraStartY, 0},
                                         SkyCase{"AcrossASquareEdge", 1.0f, 0},
                                         SkyCase{"FarPastTheSky", 7.3f, 0},
                                         SkyCase{"BehindTheSky", -4.6f, 1.5f},
                                         SkyCase{"SkyMovedByTheLead", 3.1f, 1.5f},
                                         SkyCase{"FarAlongTheLevel", 9876.5f, 9874.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera line shows the position rounded to 4 decimals at most.
TEST(CameraLine, ShowsAtMostFourDecimals) {
  struct Case {
    float cameraY;
    const char* text;
  };
  const Case cases[] = {
      {0.75f, "Camera.Y=0.75"},
      {1.1f, "Camera.Y=1.1"},  // stored as 1.10000002384186
      {0.123456f, "Camera.Y=0.1235"},
      {12345.678f, "Camera.Y=12345.6777"},
      {-3.00004f, "Camera.Y=-3"},
      {-0.00004f, "Camera.Y=0"},
      {5, "Camera.Y=5"},
      {std::numeric_limits<float>::infinity(), "Camera.Y=INF"},
      {std::numeric_limits<float>::quiet_NaN(), "Camera.Y=NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(CameraLine(c.cameraY), c.text) << c.cameraY;
}

struct PreviewCase {
  const char* name;
  char kind;  // 's'prite, 'g'enerator, 'u' gun, or 0 for none
  bool underCounts;
  Rgb cameraLine;  // the colour of the "Camera.Y=" line
};

// Test lists show the case name, not the bytes.
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class FramePreview : public FrameTest, public testing::WithParamInterface<PreviewCase> {};

// The preview stands where it is given; drawn after the counts line it leaves the
// camera line white, drawn under it yellow.
TEST_P(FramePreview, StandsAtItsPlaceAndTheCameraLineTakesTheLastColour) {
  const PreviewCase& c = GetParam();
  const uint32_t red = SolidTexture(255, 0, 0);
  Preview preview;
  preview.underCounts = c.underCounts;
  switch (c.kind) {
    case 's': {
      TXObject sprite;
      sprite.X = 0.3f, sprite.Y = 0.9f, sprite.CatalogueIndex = CatalogueEntryOf(red);
      sprite.Width = sprite.Height = 0.1f;
      preview.object = sprite;
      break;
    }
    case 'g':
      State().Images.GeneratorIcon = red;
      level.GeneratorSystem.IconWidth = level.GeneratorSystem.IconHeight = 0.1f;
      preview.object = TGenerator{.X = 0.3f, .Y = 0.9f};
      break;
    case 'u':
      State().Images.Gun = red;
      preview.object = TGun{.X = 0.3f, .Y = 0.9f, .Width = 0.1f, .Height = 0.1f, .Version = 1};
      break;
    default:
      break;
  }
  renderer.RenderFrame(view, level, preview);
  EXPECT_EQ(ColourAt(0.3, 0.9) == (Rgb{255, 0, 0}), c.kind != 0);
  // Counts "0 / 0" in yellow at (-0.8, CameraY); the camera line 0.7 lower.
  EXPECT_EQ(ColourAt(-0.79, kCameraStartY + 0.03), kYellow);
  EXPECT_EQ(ColourAt(-0.79, kCameraStartY - 0.7 + 0.03), c.cameraLine);
}

INSTANTIATE_TEST_SUITE_P(Previews, FramePreview,
                         testing::Values(PreviewCase{"None", 0, false, kYellow},
                                         PreviewCase{"SpriteUnderCounts", 's', true, kYellow},
                                         PreviewCase{"SpriteOverCounts", 's', false, kWhite},
                                         PreviewCase{"Generator", 'g', false, kWhite},
                                         PreviewCase{"Gun", 'u', false, kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawing changes nothing of the level: the sprites move in the level's own step,
// not in the frame. The frame reports the sprites it drew (rows 0..2 only).
TEST_F(FrameTest, LeavesTheLevelAsItWasAndCountsTheDrawnSprites) {
  TXObject near;
  near.Y = 0.5f;
  near.Angle = 350;
  near.Spin = 90;
  near.Speed = 1;
  near.TargetY = 9;
  TXObject far = near;
  far.Y = 3.5f;  // row 3: outside rows 0..2
  AddSprite(level.SpriteSystem, near);
  AddSprite(level.SpriteSystem, far);
  const Level before = level;
  EXPECT_EQ(renderer.RenderFrame(view, level, Preview{}), 1);
  EXPECT_TRUE(level == before);
}
// Zoomed out four times in a view larger than the default: the sky covers all of
// it (beyond the column of squares along the strip, and shaded beyond the strip), the frame draws
// and counts the sprites of every row the view covers, and the selected one is outlined however far
// from the camera's three rows it lies. At camera height 7.2 a pixel spans 0.0110868 units, so the
// 860 rows show Y 20 ± 4.77 and the 1100 columns X ± 6.10; rows 14..25 are drawn.
TEST_F(FrameTest, AZoomedOutLargeViewDrawsAndOutlinesAllItShows) {
  view.Camera.CameraY = 20;
  view.Camera.Height = 4 * kCameraHeight;
  UseViewSize(1100, 860);
  State().Images.Sky = SolidTexture(255, 255, 255);
  const int32_t green = CatalogueEntryOf(SolidTexture(0, 255, 0));
  for (const auto& [x, y] : {std::pair{4.0f, 16.5f}, {-5.0f, 24.2f}, {0.0f, 30.0f}}) {
    TXObject s;
    s.X = x;
    s.Y = y;
    s.Width = s.Height = 0.5f;
    s.CatalogueIndex = green;
    AddSprite(level.SpriteSystem, s);
  }
  SelectionOutline outline;
  outline.number = 1;
  EXPECT_EQ(renderer.RenderFrame(view, level, Preview{}, outline), 2) << "Y 30 lies past the view";
  // Beyond the strip's sides (X ±0.81) the sky lies under the shade.
  constexpr Rgb kSky{102, 102, 102}, kShadedSky{56, 56, 56}, kGreen{0, 255, 0};
  EXPECT_EQ(PixelAt(550, 859), kSky);
  for (const auto& [x, row] : {std::pair{1099, 430}, {1099, 859}, {900, 0}, {0, 0}})
    EXPECT_EQ(PixelAt(x, row), kShadedSky) << x << ", " << row;
  EXPECT_EQ(ColourAt(-5.0, 24.2), kGreen);
  EXPECT_EQ(ColourAt(4.0, 16.5), kGreen);
  const double pixel = 2 * 7.2 * std::tan(22.5 * kDegToRad) / 538;
  bool light = false;
  for (int step = -3; step <= 3; ++step) {
    const Rgb c = ColourAt(4.25 + step * pixel, 16.5);
    light = light || c == Rgb{255, 255, 76} || c == Rgb{255, 255, 77};
  }
  EXPECT_TRUE(light) << "the selected sprite's outline";
}

// The grid: runs of lit pixels along the view's row through world Y `y`, over a
// black sky (left to right: the column each run starts at and its width).
class FrameGrid : public FrameTest {
 protected:
  struct Run {
    int x, width;
    Rgb colour;
  };
  std::vector<Run> LitRunsAt(double y) {
    State().Images.Sky = SolidTexture(0, 0, 0);
    renderer.RenderFrame(view, level, Preview{});
    const int row = static_cast<int>(Project(0, y)[1]);
    std::vector<Run> runs;
    for (int x = 0; x < kPanelWidth; ++x) {
      const Rgb p = PixelAt(x, row);
      if (p == Rgb{0, 0, 0}) continue;
      if (!runs.empty() && runs.back().x + runs.back().width == x && runs.back().colour == p)
        ++runs.back().width;
      else
        runs.push_back(Run{x, 1, p});
    }
    return runs;
  }
  // Between the grid lines at Y 0.6 and 0.7, clear of the two text lines.
  static constexpr double kRowY = 0.65;
};

// A step of 0.1 over the start-up view (X -0.81 .. 0.81) gives the 17 lines -0.8 ..
// 0.8, each one pixel wide and faint; a sprite drawn there covers them.
TEST_F(FrameGrid, IsFaintAndUnderTheObjects) {
  view.GridStep = 0.1f;
  std::vector<Run> runs = LitRunsAt(kRowY);
  ASSERT_EQ(runs.size(), 17u);
  for (const Run& run : runs) {
    EXPECT_EQ(run.width, 1) << run.x;
    EXPECT_LT(run.colour[0], 64) << run.x;  // faint on black
    EXPECT_GT(run.colour[0], 0) << run.x;
  }
  EXPECT_NEAR(runs[8].x, Project(0, kRowY)[0], 1.0);  // the line X = 0 in the middle

  TXObject sprite;
  sprite.X = 0, sprite.Y = float(kRowY);
  sprite.Width = sprite.Height = 0.3f;  // covers the lines -0.1, 0 and 0.1
  sprite.CatalogueIndex = CatalogueEntryOf(SolidTexture(255, 0, 0));
  AddSprite(level.SpriteSystem, sprite);
  runs = LitRunsAt(kRowY);
  size_t faint = 0;
  for (const Run& run : runs) faint += run.colour != Rgb{255, 0, 0};
  EXPECT_EQ(faint, 14u);
}

// Without a step nothing is drawn; a step too fine to see is drawn every n-th line,
// still on grid points, so the view does not turn grey.
TEST_F(FrameGrid, TooFineAStepThinsOutTheLines) {
  EXPECT_TRUE(LitRunsAt(kRowY).empty());
  view.GridStep = 0.001f;
  const std::vector<Run> runs = LitRunsAt(kRowY);
  ASSERT_GT(runs.size(), 50u);
  for (size_t i = 1; i < runs.size(); ++i)
    EXPECT_GE(runs[i].x - runs[i - 1].x, int(kGridLinesApartPx) - 1) << i;
}
}  // namespace
