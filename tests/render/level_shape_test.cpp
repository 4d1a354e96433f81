// The level's shape in the visible pass: faint lines just outside the strip's
// sides and start, the plane beyond them shaded, and the strip itself as the sky
// shows it; at actual size on the default view nothing of it is in view.
#include <cmath>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/gl/render_state.h"
#include "render/view_geometry.h"

namespace {
constexpr Rgb kSky{102, 102, 102};  // a white sky in its grey 0.4

// What a pixel shows: the strip's sky, the shaded sky beyond it, an edge line.
enum class Seen { Sky, Shade, Edge, Other };

Seen SeenAs(const Rgb& p) {
  if (p == kSky) return Seen::Sky;
  const bool grey = p[0] == p[1] && p[1] == p[2];
  if (grey && p[0] >= 40 && p[0] <= 70) return Seen::Shade;  // darker, not black
  if (p[2] > p[0] + 20 && p[2] > 100) return Seen::Edge;     // pale blue over the shade
  return Seen::Other;
}

// Runs of one kind along a line of pixels.
struct PixelRun {
  Seen seen;
  int from, length;
};
std::vector<PixelRun> RunsOf(const std::vector<Rgb>& pixels) {
  std::vector<PixelRun> runs;
  for (int i = 0; i < int(pixels.size()); ++i) {
    const Seen s = SeenAs(pixels[i]);
    if (!runs.empty() && runs.back().seen == s)
      ++runs.back().length;
    else
      runs.push_back({s, i, 1});
  }
  return runs;
}

std::string Describe(const std::vector<PixelRun>& runs) {
  std::string text;
  for (const PixelRun& r : runs)
    text += std::string("SxEo"[int(r.seen)], 1) + "@" + std::to_string(r.from) + "+" +
            std::to_string(r.length) + " ";
  return text;
}

struct ShapeCase {
  const char* name;
  float cameraX, cameraY, height;
  int width;
  int sides;  // edges in view: 0, or 2 (both sides)
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class LevelShape : public GlFixture, public testing::WithParamInterface<ShapeCase> {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    view.Font = SolidFont();
    State().Images.Sky = SolidTexture(255, 255, 255);
  }
};

// Across the view at a height clear of the text lines: the strip is sky, each side
// in view has a one-pixel edge right outside it, and beyond lies shade only.
TEST_P(LevelShape, TheSidesAreMarkedAndBeyondIsShaded) {
  const ShapeCase& c = GetParam();
  view.Camera.CameraX = c.cameraX;
  view.Camera.CameraY = c.cameraY;
  view.Camera.Height = c.height;
  UseViewSize(c.width, kPanelHeight);
  renderer.RenderFrame(view, level, Preview{});

  const double y = c.cameraY - 0.35 * c.height / kCameraHeight;
  const int row = int(Project(0, y)[1]);
  std::vector<Rgb> pixels;
  for (int x = 0; x < c.width; ++x) pixels.push_back(PixelAt(x, row));
  const std::vector<PixelRun> runs = RunsOf(pixels);
  SCOPED_TRACE(Describe(runs));
  if (c.sides == 0) {
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].seen, Seen::Sky);
    return;
  }
  ASSERT_EQ(runs.size(), 5u);
  const Seen expected[] = {Seen::Shade, Seen::Edge, Seen::Sky, Seen::Edge, Seen::Shade};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(runs[i].seen, expected[i]) << i;
  EXPECT_EQ(runs[1].length, 1);
  EXPECT_EQ(runs[3].length, 1);
  // The strip's sides fall where the sky ends: at -0.81 and 0.81.
  const double half = LevelHalfWidth();
  EXPECT_NEAR(runs[2].from, Project(-half, y)[0], 1.0);
  EXPECT_NEAR(runs[3].from, Project(half, y)[0], 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, LevelShape,
    testing::Values(ShapeCase{"ActualSize", 0, kCameraStartY, kCameraHeight, kPanelWidth, 0},
                    ShapeCase{"ZoomedOut", 0, 3, 4 * kCameraHeight, kPanelWidth, 2},
                    ShapeCase{"WiderView", 0, kCameraStartY, kCameraHeight, 900, 2},
                    ShapeCase{"ZoomedOutAcross", 0.6f, 8, 2 * kCameraHeight, kPanelWidth, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Up the middle of a zoomed-out view that shows the start: shade before Y 0, one
// edge row right below it, then the strip.
TEST_F(LevelShape, TheStartIsMarkedAndBeforeItIsShaded) {
  view.Camera.CameraY = 1;
  view.Camera.Height = 4 * kCameraHeight;
  renderer.RenderFrame(view, level, Preview{});
  const int column = int(Project(0.3, 0)[0]);  // clear of the text lines on the left
  std::vector<Rgb> pixels;
  for (int row = 0; row < kPanelHeight; ++row) pixels.push_back(PixelAt(column, row));
  const std::vector<PixelRun> runs = RunsOf(pixels);
  SCOPED_TRACE(Describe(runs));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].seen, Seen::Shade);
  EXPECT_EQ(runs[1].seen, Seen::Edge);
  EXPECT_EQ(runs[1].length, 1);
  EXPECT_EQ(runs[2].seen, Seen::Sky);
  EXPECT_NEAR(runs[2].from, Project(0.3, 0)[1], 1.0);
}

// Objects beyond the edge are drawn over the shade, as bright as inside.
TEST_F(LevelShape, ObjectsOutsideShowOverTheShade) {
  view.Camera.Height = 4 * kCameraHeight;
  view.Camera.CameraY = 3;
  TXObject sprite;
  sprite.X = 1.17f, sprite.Y = 3;
  sprite.Width = sprite.Height = 0.3f;
  sprite.CatalogueIndex = CatalogueEntryOf(SolidTexture(0, 255, 0));
  AddSprite(level.SpriteSystem, sprite);
  renderer.RenderFrame(view, level, Preview{});
  EXPECT_EQ(ColourAt(1.17, 3), (Rgb{0, 255, 0}));
  EXPECT_EQ(SeenAs(ColourAt(1.17, 3.3)), Seen::Shade);
}
}  // namespace
