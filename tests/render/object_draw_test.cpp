// The three systems' draws, seen from a camera straight above the objects.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "gl_fixture.h"
#include "mapfile/map_file.h"
#include "render/gl/draw_state.h"
#include "render/gl/generator_draw.h"
#include "render/gl/gun_draw.h"
#include "render/gl/outline.h"
#include "render/gl/preview.h"
#include "render/gl/primitives.h"
#include "render/gl/render_state.h"
#include "render/gl/sprite_draw.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr double kMargin = 0.004;  // world units, about 1.5 pixels from above

class ObjectDrawTest : public GlFixture {
 protected:
  void Clear(float grey) {
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The rectangle [x0, x1] × [y0, y1] is in colour `inside`, and the band just
  // outside it is not.
  void ExpectRectangle(double x0, double x1, double y0, double y1, Rgb inside) {
    const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    for (auto [x, y] :
         {std::pair{x0 + kMargin, ym}, {x1 - kMargin, ym}, {xm, y0 + kMargin}, {xm, y1 - kMargin}})
      EXPECT_EQ(ColourAt(x, y), inside) << "inside at " << x << "," << y;
    for (auto [x, y] :
         {std::pair{x0 - kMargin, ym}, {x1 + kMargin, ym}, {xm, y0 - kMargin}, {xm, y1 + kMargin}})
      EXPECT_NE(ColourAt(x, y), inside) << "outside at " << x << "," << y;
  }
};

// A standard gun lies across the level when drawn, and is picked by its unturned
// rectangle.
TEST_F(ObjectDrawTest, GunIsDrawnTurnedAndPickedUnturned) {
  AddGun(level.GunSystem, TGun{.X = 1.0f, .Y = 5.25f, .Version = 1});
  LookDownAt(1.0f, 5.25f);
  Clear(0);
  DrawGuns(State(), level.GunSystem, ThreeRowsFrom(4), 0, 0);
  ExpectRectangle(0.93125, 1.06875, 5.224375, 5.275625, kWhite);

  Clear(0);
  glDisable(GL_TEXTURE_2D);
  DrawGunsForPicking(State(), level.GunSystem, ThreeRowsFrom(4));
  ExpectRectangle(0.974375, 1.025625, 5.18125, 5.31875, Rgb{1, 0, 0});
}

TEST_F(ObjectDrawTest, SpritesOfThreeRowsAreDrawnAndCounted) {
  for (float y : {0.9f, 1.4f, 2.1f, 3.5f}) {  // rows 0, 1, 2, 3
    TXObject s;
    s.Y = y;
    s.Width = s.Height = 0.1f;
    AddSprite(level.SpriteSystem, s);
  }
  LookDownAt(0, 1.5f);
  Clear(0);
  EXPECT_EQ(DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(0)), 3);
  EXPECT_EQ(ColourAt(0, 0.9), kWhite);
  EXPECT_EQ(ColourAt(0, 2.1), kWhite);
  EXPECT_EQ(DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(2)), 2);  // rows 2 and 3
  // Blending and depth writes are switched back; texturing stays on.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites);
}

TEST_F(ObjectDrawTest, LaterSlotIsDrawnOverEarlierAndRotated) {
  const uint32_t red = SolidTexture(255, 0, 0), green = SolidTexture(0, 255, 0);
  TXObject first;
  first.Y = 0.5f;
  first.Width = 0.4f;
  first.Height = 0.1f;
  first.CatalogueIndex = CatalogueEntryOf(red);
  TXObject second = first;
  second.CatalogueIndex = CatalogueEntryOf(green);
  second.Angle = 90;  // now 0.1 wide and 0.4 high
  AddSprite(level.SpriteSystem, first);
  AddSprite(level.SpriteSystem, second);
  LookDownAt(0, 0.5f);
  Clear(0);
  DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(0));
  EXPECT_EQ(ColourAt(0, 0.5), (Rgb{0, 255, 0}));
  EXPECT_EQ(ColourAt(0.15, 0.5), (Rgb{255, 0, 0}));
  EXPECT_EQ(ColourAt(0, 0.65), (Rgb{0, 255, 0}));
}

// A sprite draws with the texture the renderer holds for its catalogue entry, looked
// up afresh whenever the entry changes from one sprite to the next; a sprite whose
// image is no entry the renderer loaded draws untextured, in plain white.
TEST_F(ObjectDrawTest, SpritesTakeTheTextureOfTheirCatalogueEntry) {
  const int32_t red = CatalogueEntryOf(SolidTexture(255, 0, 0));
  const int32_t green = CatalogueEntryOf(SolidTexture(0, 255, 0));
  const int32_t alsoRed = CatalogueEntryOf(State().Images.CatalogueTexture(red));
  struct Case {
    float x;
    int32_t entry;
    Rgb colour;
  };
  const Case cases[] = {{-0.5f, red, {255, 0, 0}},    {-0.3f, green, {0, 255, 0}},
                        {-0.1f, red, {255, 0, 0}},    {0.1f, kNotInCatalogue, kWhite},
                        {0.3f, alsoRed, {255, 0, 0}}, {0.5f, 99, kWhite},
                        {0.7f, green, {0, 255, 0}}};
  for (const Case& c : cases) {
    TXObject s;
    s.X = c.x, s.Y = 0.5f, s.Width = s.Height = 0.1f, s.CatalogueIndex = c.entry;
    AddSprite(level.SpriteSystem, s);
  }
  LookDownAt(0, 0.5f);
  Clear(0);
  EXPECT_EQ(DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(0)),
            static_cast<int32_t>(std::size(cases)));
  for (const Case& c : cases) EXPECT_EQ(ColourAt(c.x, 0.5), c.colour) << "entry " << c.entry;
}

// Sprites go to the driver many to a primitive; the picture must be the one that
// placing each sprite with its own matrix gives: same corners, same texture
// orientation, same order.
TEST_F(ObjectDrawTest, BatchedSpritesMatchOneMatrixPerSprite) {
  // Four colours, so a mirrored or turned texture shows; nearest, so edges are crisp.
  const uint8_t quarters[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  const uint32_t fourColours = State().Textures.TextureFromMemory(2, 2, GL_RGBA, quarters);
  glBindTexture(GL_TEXTURE_2D, fourColours);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const uint32_t grey = SolidTexture(128, 128, 128, 160);
  struct Placed {
    float x, y, angle, w, h;
    uint32_t texture;
  };
  const Placed sprites[] = {{-0.3f, 0.6f, 0, 0.3f, 0.2f, fourColours},
                            {0.0f, 0.7f, 30, 0.25f, 0.4f, fourColours},
                            {0.1f, 0.8f, 135, 0.3f, 0.15f, grey},
                            {0.3f, 0.5f, 250, 0.2f, 0.3f, fourColours},
                            {-0.1f, 1.1f, 359.5f, 0.4f, 0.1f, fourColours}};
  for (const Placed& p : sprites) {
    TXObject s;
    s.X = p.x;
    s.Y = p.y;
    s.Angle = p.angle;
    s.Width = p.w;
    s.Height = p.h;
    s.CatalogueIndex = CatalogueEntryOf(p.texture);  // sprites of one image, each its own entry
    AddSprite(level.SpriteSystem, s);
  }
  LookDownAt(0, 0.75f);
  // Corners computed on the CPU round differently from the driver's matrices, so a
  // pixel centre lying on an edge may fall either way; nothing more may differ.
  size_t covered = 0;
  EXPECT_LE(SpritePixelsUnlikeOneMatrixEach(0, covered), 10u) << "of " << covered;
  EXPECT_GT(covered, 20000u);
}

// With nothing to draw (empty systems, or base row -1 in filled ones) the visible
// draws touch no state, and the pick draws only set white.
TEST_F(ObjectDrawTest, NothingToDrawLeavesTheStateAlone) {
  using Draw = std::function<int32_t(const RenderState&, const Level&, RowRange)>;
  struct Case {
    const char* name;
    Draw draw;
    bool setsWhite;
  };
  const Case cases[] = {
      {"DrawSprites",
       [](const RenderState& r, const Level& l, RowRange b) {
         return DrawSprites(r, l.SpriteSystem, b);
       },
       false},
      {"DrawGenerators",
       [](const RenderState& r, const Level& l, RowRange b) {
         return DrawGenerators(r, l.GeneratorSystem, b, 0), 0;
       },
       false},
      {"DrawGuns",
       [](const RenderState& r, const Level& l, RowRange b) {
         return DrawGuns(r, l.GunSystem, b, 0, 0), 0;
       },
       false},
      {"DrawSpritesForPicking",
       [](const RenderState& r, const Level& l, RowRange b) {
         return DrawSpritesForPicking(r, l.SpriteSystem, b), 0;
       },
       true},
      {"DrawGeneratorsForPicking",
       [](const RenderState& r, const Level& l, RowRange b) {
         return DrawGeneratorsForPicking(r, l.GeneratorSystem, b), 0;
       },
       true},
      {"DrawGunsForPicking",
       [](const RenderState& r, const Level& l, RowRange b) {
         return DrawGunsForPicking(r, l.GunSystem, b), 0;
       },
       true},
  };
  for (const bool filled : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (filled ? " row -1" : " empty"));
      SetUp();
      if (filled) {
        TXObject sprite;
        sprite.Y = 0.5f;
        AddSprite(level.SpriteSystem, sprite);
        AddGenerator(level.GeneratorSystem, TGenerator{.Y = 0.5f});
        AddGun(level.GunSystem, TGun{.Y = 0.5f});
      }
      glDisable(GL_BLEND);
      glDisable(GL_TEXTURE_2D);
      glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
      const int32_t drawn = c.draw(State(), level, ThreeRowsFrom(filled ? -1 : 0));
      GLfloat colour[4];
      glGetFloatv(GL_CURRENT_COLOR, colour);
      EXPECT_FLOAT_EQ(colour[0], c.setsWhite ? 1.0f : 0.2f);
      EXPECT_FLOAT_EQ(colour[3], c.setsWhite ? 1.0f : 0.8f);
      EXPECT_FALSE(glIsEnabled(GL_BLEND));
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
      EXPECT_EQ(drawn, 0);
    }
  }
}

TEST(GeneratorLabel, SpellsOutTheSettings) {
  struct Case {
    TGenerator g;
    int line;
    const char* text;
  };
  const Case cases[] = {
      {TGenerator{.Frequency = -3}, 0, "Hz=-3"},
      {TGenerator{.Quantity = 12}, 1, "Kol=12"},
      {TGenerator{.Kind = 1, .Variant = 4}, 2, "Vid=2-5"},
      {TGenerator{.Kind = -1, .Variant = -1}, 2, "Vid=0-0"},
      {TGenerator{.Kind = INT32_MAX, .Variant = INT32_MIN}, 2, "Vid=2147483648--2147483647"},
  };
  std::string out = "left over";
  for (const auto& c : cases) {
    GeneratorLabel(c.g, c.line, out);
    EXPECT_EQ(out, c.text);
  }
}

// A generator at (2.0, 5.5) has its three black lines at (1.9, 5.46), (1.9, 5.42)
// and (1.9, 5.38), each 0.06 high with cells 0.03 wide.
TEST_F(ObjectDrawTest, GeneratorLabelsSitAtItsLowerLeft) {
  view.Font = SolidFont();
  level.GeneratorSystem.IconWidth = level.GeneratorSystem.IconHeight = 0.16f;
  AddGenerator(level.GeneratorSystem, TGenerator{.X = 2.0f, .Y = 5.5f, .Kind = -1, .Variant = -1});
  LookDownAt(2.0f, 5.5f);
  Clear(1);
  DrawGenerators(State(), level.GeneratorSystem, ThreeRowsFrom(4), view.Font);
  for (double bottom : {5.46, 5.42, 5.38}) {
    EXPECT_EQ(ColourAt(1.9 + kMargin, bottom + 0.03), kBlack) << bottom;
    EXPECT_EQ(ColourAt(1.9 - kMargin, bottom + 0.03), kWhite) << bottom;
  }
  // "Vid=0-0": seven cells from 1.9 to 2.11, 5.38 to 5.44.
  EXPECT_EQ(ColourAt(2.11 - kMargin, 5.39), kBlack);
  EXPECT_EQ(ColourAt(2.11 + kMargin, 5.39), kWhite);
  EXPECT_EQ(ColourAt(2.05, 5.38 - kMargin), kWhite);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0] + colour[1] + colour[2], 0.0f);  // left black
}

// One pixel of the view in the level plane, seen from the camera height.
double PixelWorld() {
  return 2.0 * kCameraHeight * std::tan(kFieldOfViewDegrees / 2 * kDegToRad) / kPanelHeight;
}

// A picture of the level 0.6 units square around (x, y), 300 pixels a side, no sky.
constexpr double kPictureHalf = 0.3;
constexpr int kPictureSide = 300;
LevelRangeView PictureAround(double x, double y, int32_t font) {
  LevelRangeView range;
  range.Left = x - kPictureHalf;
  range.Right = x + kPictureHalf;
  range.Bottom = y - kPictureHalf;
  range.Top = y + kPictureHalf;
  range.Width = range.Height = kPictureSide;
  range.Sky = false;
  range.Font = font;
  range.FirstRow = 0;
  range.LastRow = 10;
  range.Reach = 0.3f;
  return range;
}

// Black text on a black backdrop still reads, in the view and in a picture of the
// level: a light ring of one pixel lies around it, and the backdrop beyond stays
// as it was.
TEST_F(ObjectDrawTest, GeneratorLabelsReadOnADarkBackdrop) {
  struct Case {
    const char* name;
    double pixel;  // world units
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"view", PixelWorld(),
       [this] {
         LookDownAt(2.0f, 5.5f);
         Clear(0);
         DrawGenerators(State(), level.GeneratorSystem, ThreeRowsFrom(4), view.Font,
                        float(PixelWorld()));
       }},
      {"picture", 2 * kPictureHalf / kPictureSide,
       [this] { renderer.DrawLevelRange(PictureAround(2.0, 5.5, view.Font), level); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    view.Font = SolidFont();
    level.GeneratorSystem.IconWidth = level.GeneratorSystem.IconHeight = 0.16f;
    AddGenerator(level.GeneratorSystem, TGenerator{.X = 2.0f, .Y = 5.5f});
    c.draw();
    const double pixel = c.pixel;
    // "Hz=0" fills 1.9 .. 2.02 × 5.46 .. 5.52; the icon starts at X 1.92.
    EXPECT_EQ(ColourAt(1.9 + kMargin, 5.49), kBlack);
    EXPECT_EQ(ColourAt(1.9 - 0.6 * pixel, 5.49), kWhite);
    EXPECT_EQ(ColourAt(1.91, 5.52 + 0.6 * pixel), kWhite);
    EXPECT_EQ(ColourAt(1.9 - 4 * pixel, 5.49), kBlack);
    EXPECT_EQ(ColourAt(1.91, 5.52 + 4 * pixel), kBlack);
  }
}

// Every way a gun reaches the screen: placed, loaded from a map file, carried, and
// in a picture of the level.
enum class GunRoute { Placed, Loaded, Preview, Picture };

struct GunLookCase {
  const char* name;
  int32_t version;
};

constexpr const char* kGunRouteNames[] = {"Placed", "Loaded", "Preview", "Picture"};

// Test lists show the names, not the bytes.
void PrintTo(GunRoute route, std::ostream* os) { *os << kGunRouteNames[int(route)]; }
void PrintTo(const GunLookCase& c, std::ostream* os) { *os << c.name; }

std::string GunLookName(const testing::TestParamInfo<std::tuple<GunRoute, GunLookCase>>& info) {
  return std::string(kGunRouteNames[int(std::get<0>(info.param))]) + "_" +
         std::get<1>(info.param).name;
}

class GunLook : public ObjectDrawTest,
                public testing::WithParamInterface<std::tuple<GunRoute, GunLookCase>> {
 protected:
  static constexpr float kX = 1.0f, kY = 5.25f;
  static constexpr float kOtherWidth = 0.08f, kOtherHeight = 0.16f;

  // Draws `gun` by `route` over black, leaving the matrices it was drawn with.
  void Draw(GunRoute route, const TGun& gun) {
    const double viewPixel = PixelWorld();
    switch (route) {
      case GunRoute::Placed:
        AddGun(level.GunSystem, gun);
        LookDownAt(kX, kY);
        Clear(0);
        DrawGuns(State(), level.GunSystem, ThreeRowsFrom(4), view.Font, float(viewPixel));
        break;
      case GunRoute::Loaded: {
        MapContents contents;
        MapContents written;
        written.guns = {gun};
        ASSERT_TRUE(ParseMap(EncodeMap(written), "guns.map", contents).ok());
        AddMapContents(contents, level);
        LookDownAt(kX, kY);
        Clear(0);
        DrawGuns(State(), level.GunSystem, ThreeRowsFrom(4), view.Font, float(viewPixel));
        break;
      }
      case GunRoute::Preview:
        LookDownAt(kX, kY);
        Clear(0);
        DrawGunPreview(State(), gun, view.Font, float(viewPixel));
        break;
      case GunRoute::Picture:
        AddGun(level.GunSystem, gun);
        renderer.DrawLevelRange(PictureAround(kX, kY, view.Font), level);
        break;
    }
  }
};

// A gun looks the same placed, loaded, carried and in a picture of the level: its
// version alone decides the look. Version 1 is the gun image; any other version a
// white rectangle with its number, upright. Both lie across the level.
TEST_P(GunLook, FollowsTheVersionAlone) {
  const auto& [route, c] = GetParam();
  view.Font = SolidFont();
  State().Images.Gun = SolidTexture(255, 0, 0);
  const bool standard = c.version == kStandardGunVersion;
  const TGun gun{.X = kX,
                 .Y = kY,
                 .Width = standard ? kStandardGunWidth : kOtherWidth,
                 .Height = standard ? kStandardGunHeight : kOtherHeight,
                 .Version = c.version};
  Draw(route, gun);
  const Rgb body = standard ? Rgb{255, 0, 0} : kWhite;
  // Turned: Height runs along X, Width along Y.
  const double alongX = gun.Height / 2, alongY = gun.Width / 2;
  EXPECT_EQ(ColourAt(kX + alongX - kMargin, kY), body);
  EXPECT_EQ(ColourAt(kX - alongX + kMargin, kY), body);
  EXPECT_EQ(ColourAt(kX + alongX + kMargin, kY), kBlack);
  EXPECT_EQ(ColourAt(kX, kY + alongY + kMargin), kBlack);
  EXPECT_EQ(ColourAt(kX, kY - alongY + kMargin), standard ? body : kWhite);
  if (standard) {
    EXPECT_EQ(ColourAt(kX, kY), body);
    return;
  }
  // The number: 0.05 high, a solid cell 0.025 wide per character, centred.
  const double textHalfWidth = 0.0125 * std::to_string(c.version).size();
  EXPECT_EQ(ColourAt(kX, kY), kBlack);
  EXPECT_EQ(ColourAt(kX, kY + 0.02), kBlack);
  EXPECT_EQ(ColourAt(kX + textHalfWidth - kMargin / 2, kY), kBlack);
  EXPECT_EQ(ColourAt(kX + textHalfWidth + kMargin, kY), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, GunLook,
    testing::Combine(testing::Values(GunRoute::Placed, GunRoute::Loaded, GunRoute::Preview,
                                     GunRoute::Picture),
                     testing::Values(GunLookCase{"Version1", 1}, GunLookCase{"Version2", 2},
                                     GunLookCase{"Version3", 3}, GunLookCase{"Version12", 12})),
    GunLookName);

constexpr int32_t kSecondNumber[] = {2};
constexpr std::span<const int32_t> kSecond(kSecondNumber);

TXObject SquareSprite(float x, float y, int32_t entry, float side) {
  TXObject s;
  s.X = x, s.Y = y, s.CatalogueIndex = entry, s.Width = s.Height = side;
  return s;
}

// The outline lies around the selected object's drawn quad, over whatever covers
// it, in a light and a dark tone; the object's inside is left as drawn.
TEST_F(ObjectDrawTest, SelectionOutlineShowsThroughWhatLiesOnTop) {
  const int32_t blue = CatalogueEntryOf(SolidTexture(0, 0, 255));
  const int32_t green = CatalogueEntryOf(SolidTexture(0, 255, 0));
  struct Case {
    const char* name;
    SelectionOutline outline;
    Preview preview;
    double edgeX;  // the outline crosses y = 5.25 here
  };
  const TXObject carried = SquareSprite(0.7f, 5.25f, blue, 0.12f);
  const TGun carriedGun{.X = 0.7f,
                        .Y = 5.25f,
                        .Width = kStandardGunWidth,
                        .Height = kStandardGunHeight,
                        .Version = 1};
  const Case cases[] = {
      // The small blue sprite 1 lies under the large green sprite 2.
      {"sprite", {ObjectKind::Sprite, 1, false, {}, {}}, {}, 1.05},
      // The standard gun is drawn turned: its length runs along X.
      {"gun", {ObjectKind::Gun, 1, false, {}, {}}, {}, 1.06875},
      {"carried", {ObjectKind::Sprite, 0, true, {}, {}}, {.object = carried}, 0.76},
      // Carried, the gun is drawn turned as it will lie once dropped.
      {"carried gun", {ObjectKind::Gun, 0, true, {}, {}}, {.object = carriedGun}, 0.76875},
      // One of several selected: the large sprite's edge.
      {"more selected", {ObjectKind::Sprite, 0, false, kSecond, {}}, {}, 1.25},
      {"rubber band", {.more = {}, .band = {true, {0.8f, 5.0f}, {1.3f, 5.5f}}}, {}, 1.3},
  };
  AddSprite(level.SpriteSystem, SquareSprite(1, 5.25f, blue, 0.1f));
  AddSprite(level.SpriteSystem, SquareSprite(1, 5.25f, green, 0.5f));
  AddGun(level.GunSystem, TGun{.X = 1.0f, .Y = 5.25f, .Version = 1});
  const double pixel = PixelWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LookDownAt(1.0f, 5.25f);
    Clear(0);
    DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(4));
    ASSERT_EQ(ColourAt(1.05, 5.25), (Rgb{0, 255, 0}));
    DrawSelectionOutline(State().SavedModelView, level, c.outline, c.preview, ThreeRowsFrom(4));
    std::vector<Rgb> across;
    for (int step = -3; step <= 3; ++step) across.push_back(ColourAt(c.edgeX + step * pixel, 5.25));
    const auto has = [&](Rgb colour) {
      return std::find(across.begin(), across.end(), colour) != across.end();
    };
    EXPECT_TRUE(has(Rgb{255, 255, 76}) || has(Rgb{255, 255, 77})) << "no light line";
    EXPECT_TRUE(has(kBlack)) << "no dark line";
    EXPECT_EQ(ColourAt(1.0, 5.25 + 0.2),
              (Rgb{0, 255, 0}));  // inside the large sprite, off the line
  }
  // Nothing selected, nothing carried: no line; nor for a selected object in rows
  // the frame does not draw.
  Clear(0);
  DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(4));
  const ModelViewMatrix& camera = State().SavedModelView;
  DrawSelectionOutline(camera, level, SelectionOutline{}, Preview{}, ThreeRowsFrom(4));
  DrawSelectionOutline(camera, level, SelectionOutline{ObjectKind::Sprite, 1, false, {}, {}},
                       Preview{}, ThreeRowsFrom(6));
  EXPECT_EQ(ColourAt(1.05, 5.25), (Rgb{0, 255, 0}));
}

// The hovered object gets one faint line around its drawn quad, over what lies
// on top: the light tone half blended into the picture, with no dark line, so it
// does not pass for a chosen one.
TEST_F(ObjectDrawTest, HoverOutlineIsAFaintLightLine) {
  const int32_t blue = CatalogueEntryOf(SolidTexture(0, 0, 255));
  const int32_t green = CatalogueEntryOf(SolidTexture(0, 255, 0));
  AddSprite(level.SpriteSystem, SquareSprite(1, 5.25f, blue, 0.1f));
  AddSprite(level.SpriteSystem, SquareSprite(1, 5.25f, green, 0.5f));
  const double pixel = PixelWorld();
  LookDownAt(1.0f, 5.25f);
  Clear(0);
  DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(4));
  SelectionOutline outline;
  outline.hovered = 1;  // the small one under the large one
  DrawSelectionOutline(State().SavedModelView, level, outline, Preview{}, ThreeRowsFrom(4));
  std::vector<Rgb> across;
  for (int step = -3; step <= 3; ++step) across.push_back(ColourAt(1.05 + step * pixel, 5.25));
  const auto faint = [](Rgb c) { return c[0] > 100 && c[0] < 160 && c[1] == 255 && c[2] < 60; };
  EXPECT_TRUE(std::any_of(across.begin(), across.end(), faint)) << "no faint line";
  EXPECT_EQ(std::find(across.begin(), across.end(), kBlack), across.end()) << "a dark line";
  EXPECT_EQ(ColourAt(1.0, 5.25 + 0.2), (Rgb{0, 255, 0}));  // off the line
}

// Hundreds of selected objects are each marked at the centre and framed together
// in both tones, instead of outlined one by one; the first selected keeps its own
// outline.
TEST_F(ObjectDrawTest, AHugeSelectionIsMarkedAndFramedTogether) {
  const int32_t blue = CatalogueEntryOf(SolidTexture(0, 0, 255));
  constexpr int kColumns = 30, kRows = 20;  // 600 others, beyond what is outlined
  constexpr float kLeft = 0.8f, kBottom = 5.1f, kStep = 0.01f, kSide = 0.004f;
  std::vector<int32_t> others;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      AddSprite(level.SpriteSystem,
                SquareSprite(kLeft + column * kStep, kBottom + row * kStep, blue, kSide));
      others.push_back(level.SpriteSystem.Count);
    }
  AddSprite(level.SpriteSystem, SquareSprite(1.0f, 5.45f, blue, 0.1f));
  const int32_t first = level.SpriteSystem.Count;
  const double pixel = PixelWorld();
  LookDownAt(1.0f, 5.25f);
  Clear(0);
  DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(4));
  DrawSelectionOutline(State().SavedModelView, level,
                       SelectionOutline{ObjectKind::Sprite, first, false, others, {}}, Preview{},
                       ThreeRowsFrom(4));
  const auto light = [](Rgb c) { return c == Rgb{255, 255, 76} || c == Rgb{255, 255, 77}; };
  const auto across = [&](double x, double y) {
    std::vector<Rgb> seen;
    for (int step = -3; step <= 3; ++step) seen.push_back(ColourAt(x + step * pixel, y));
    return seen;
  };
  const auto hasBothTones = [&](const std::vector<Rgb>& seen) {
    return std::any_of(seen.begin(), seen.end(), light) &&
           std::find(seen.begin(), seen.end(), kBlack) != seen.end();
  };
  EXPECT_TRUE(light(ColourAt(kLeft + 7 * kStep, kBottom + 4 * kStep))) << "no mark";
  EXPECT_TRUE(hasBothTones(across(kLeft - kSide / 2, kBottom + 10 * kStep))) << "no frame";
  EXPECT_TRUE(hasBothTones(across(1.05, 5.45))) << "the first is not outlined";
}

// Each mark of a huge selection is a filled square in the light tone, more than
// three pixels across, on a dark rim that shows it on a light image: not a dot
// that passes for a star.
TEST_F(ObjectDrawTest, EachOfAHugeSelectionShowsAsAFilledMark) {
  const int32_t white = CatalogueEntryOf(SolidTexture(255, 255, 255));
  const int32_t blue = CatalogueEntryOf(SolidTexture(0, 0, 255));
  AddSprite(level.SpriteSystem, SquareSprite(1.0f, 5.25f, white, 2.0f));  // under them all
  constexpr int kColumns = 30, kRows = 20;  // 600, beyond what is outlined
  constexpr float kLeft = 0.3f, kBottom = 4.8f, kStep = 0.05f;
  std::vector<int32_t> chosen;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      AddSprite(level.SpriteSystem,
                SquareSprite(kLeft + column * kStep, kBottom + row * kStep, blue, 0.004f));
      chosen.push_back(level.SpriteSystem.Count);
    }
  LookDownAt(1.0f, 5.25f);
  Clear(0);
  DrawSprites(State(), level.SpriteSystem, ThreeRowsFrom(4));
  DrawSelectionOutline(State().SavedModelView, level,
                       SelectionOutline{ObjectKind::Sprite, 0, false, chosen, {}}, Preview{},
                       ThreeRowsFrom(4));
  const auto light = [](Rgb c) { return c == Rgb{255, 255, 76} || c == Rgb{255, 255, 77}; };
  const std::vector<uint8_t> picture = ReadView();
  const auto pixel = [&picture](int x, int y) {
    const uint8_t* p = &picture[(size_t(y) * kPanelWidth + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  int checked = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const auto at = Project(kLeft + column * kStep, kBottom + row * kStep);
      const int x = int(at[0]), y = int(at[1]);
      if (x < 4 || y < 4 || x >= kPanelWidth - 4 || y >= kPanelHeight - 4) continue;
      SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) EXPECT_TRUE(light(pixel(x + dx, y + dy)));
      for (const auto& [dx, dy] : {std::pair{-3, 0}, {3, 0}, {0, -3}, {0, 3}})
        EXPECT_EQ(pixel(x + dx, y + dy), kBlack) << "the rim";
      // Along the bottom and top rows runs the frame around them all.
      if (row > 0 && row < kRows - 1) {
        EXPECT_EQ(pixel(x + 5, y), kWhite) << "the image beside it";
      }
      ++checked;
    }
  EXPECT_GT(checked, 500);
}

class CatalogueTest : public GlFixture {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InitImageLibrary()); }
};

// JPEG files come before PNG files whatever their names; subfolders are skipped;
// a file that does not load is listed all the same (the placeholder, at its size);
// messages are pumped per entry. Each entry is drawn with its own texture, and a
// load replaces the catalogue before it.
TEST_F(CatalogueTest, ListsJpegsThenPngs) {
  const TempFolder folder;
  const fs::path root = folder.path();
  const fs::path sprites = root / "qirel_resurs/sprites";
  fs::create_directories(sprites / "folder.png");
  for (const char* name : {"b.png", "z.JPG", "a.jpg"}) std::ofstream(sprites / name) << "corrupt";
  int pumped = 0;
  const std::vector<CatalogueImage> images =
      renderer.LoadSpriteCatalogue(root.string() + "/", [&] { ++pumped; });
  std::vector<std::string> names;
  for (const CatalogueImage& image : images) {
    names.push_back(image.name);
    EXPECT_EQ(image.pixelSize.x, kPlaceholderSide) << image.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "z.JPG", "b.png"}));
  for (int32_t entry = 0; entry < 3; ++entry)
    EXPECT_EQ(renderer.CatalogueTexture(entry), renderer.PlaceholderTexture()) << entry;
  EXPECT_EQ(renderer.CatalogueTexture(3), 0u);
  EXPECT_EQ(pumped, 4);  // three files and the folder

  EXPECT_TRUE(renderer.LoadSpriteCatalogue((root / "nowhere").string() + "/").empty());
  EXPECT_EQ(renderer.CatalogueTexture(0), 0u);
}
}  // namespace
