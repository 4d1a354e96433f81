// tarvelon-map render: the level as a picture, drawn on an offscreen context.
// Every run here is without a display: the environment below removes it before
// any test, for this process and the tools it starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "level_picture.h"
#include "mapfile/file_io.h"
#include "mapfile/map_file.h"
#include "render/offscreen_gl.h"
#include "render/renderer.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

const std::string kSourceData = std::string(TARVELON_SOURCE_DIR) + "/data";
const std::string kDemoMap = kSourceData + "/levels/demo.map";
// Made by this command (from the source folder, with the build's tool):
//   tarvelon-map render data/levels/demo.map tests/render/data/demo_level.png
//                       --px-per-unit 64 --data data
// Retake it only for an intended change of the drawing, and look at it first.
const std::string kReferencePicture =
    std::string(TARVELON_SOURCE_DIR) + "/tests/render/data/demo_level.png";
constexpr int kReferencePxPerUnit = 64;

class NoDisplay : public testing::Environment {
 public:
  void SetUp() override {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The reference picture is Mesa's software renderer's.
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  }
};
const auto* const kNoDisplay = testing::AddGlobalTestEnvironment(new NoDisplay);

struct ToolRun {
  int exitCode;
  std::string err;
};

ToolRun RunRender(const TempFolder& folder, const std::string& arguments) {
  const std::string err = folder / "stderr.txt";
  const std::string command = std::string(TARVELON_MAP_TOOL) + " render " + arguments + " 2>" + err;
  const int status = std::system(command.c_str());
  const std::vector<uint8_t> text = ReadFile(err);
  std::filesystem::remove(err);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(text.begin(), text.end())};
}

void WriteMap(const std::string& path, const MapContents& level) {
  WriteFile(path, EncodeMap(level));
}

TXObject Sprite(float x, float y, float size, const std::string& name) {
  TXObject s;
  s.X = s.TargetX = x;
  s.Y = s.TargetY = y;
  s.Width = s.Height = size;
  s.Aspect = 1;
  s.FileName = name;
  return s;
}

// Pixels further than tolerance in some channel.
int CountDifferent(const QImage& a, const QImage& b, int tolerance) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance)
        ++count;
    }
  return count;
}

TEST(MapRender, SampleLevelMatchesTheReferencePicture) {
  TempFolder folder;
  const ToolRun run =
      RunRender(folder, kDemoMap + " " + (folder / "demo.png") + " --px-per-unit " +
                            std::to_string(kReferencePxPerUnit) + " --data " + kSourceData);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const QImage picture(QString::fromStdString(folder / "demo.png"));
  const QImage reference(QString::fromStdString(kReferencePicture));
  ASSERT_FALSE(reference.isNull());
  ASSERT_EQ(picture.size(), reference.size());
  // Mesa versions round a little differently; a changed drawing moves far more.
  constexpr int kTolerance = 8;
  const int allowed = picture.width() * picture.height() / 200;
  EXPECT_LE(CountDifferent(picture, reference, kTolerance), allowed);
}

// The default range: Y 0 up to one unit past the farthest object (6.55 in the sample).
TEST(MapRender, DefaultRangeEndsOneUnitPastTheFarthestObject) {
  TempFolder folder;
  ASSERT_EQ(RunRender(folder, kDemoMap + " " + (folder / "demo.png") + " --px-per-unit 10 --data " +
                                  kSourceData)
                .exitCode,
            0);
  const QImage picture(QString::fromStdString(folder / "demo.png"));
  EXPECT_EQ(picture.height(), 76);  // ceil(7.55 * 10)
  EXPECT_EQ(picture.width(), 16);   // the view's 1.62 units
}

class PictureTiles : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    gl_ = OffscreenGl::Create(error).release();
    ASSERT_NE(gl_, nullptr) << error;
    renderer_ = new Renderer;
    level_ = new PictureLevel;
    ASSERT_TRUE(PrepareDrawing(kSourceData + "/", *renderer_, *level_));
    FileBytes bytes;
    ASSERT_EQ(ReadWholeFile(kDemoMap, bytes), 0);
    SetPictureRows(*level_, 0, 8);
    ASSERT_TRUE(ReadPictureLevel(bytes.span(), kDemoMap, *level_).ok());
  }
  static void TearDownTestSuite() {
    delete level_;
    delete renderer_;
    delete gl_;
  }

  static std::vector<uint8_t> Render(const PictureArea& area, int tileHeight,
                                     Renderer& renderer = *renderer_,
                                     const PictureLevel& level = *level_) {
    std::vector<uint8_t> rgb;
    std::string error;
    const bool drawn = RenderLevelPicture(
        *gl_, renderer, level, area, PictureOptions{.sky = true, .tileHeight = tileHeight},
        [&](const uint8_t* row) {
          rgb.insert(rgb.end(), row, row + static_cast<size_t>(area.width) * 3);
          return true;
        },
        error);
    EXPECT_TRUE(drawn) << error;
    return rgb;
  }

  static OffscreenGl* gl_;
  static Renderer* renderer_;
  static PictureLevel* level_;
};
OffscreenGl* PictureTiles::gl_ = nullptr;
Renderer* PictureTiles::renderer_ = nullptr;
PictureLevel* PictureTiles::level_ = nullptr;

// Mesa interpolates texture coordinates from the framebuffer's origin, so a tile
// may round a channel the other way: a step of one is all it may differ by, and
// in few pixels (most of them on the edges of the labels, whose halo draws each
// glyph nine times, and in the nebulae's soft alpha). A seam (a row lost, doubled
// or shifted, a cut-off object) moves whole edges by far more.
TEST_F(PictureTiles, TiledPictureIsTheUntiledOne) {
  // 100 px per unit: the sprites, labels and sky edges cross tile edges everywhere.
  const PictureArea area = PictureAreaOf(0, 7.55, 100);
  const std::vector<uint8_t> whole = Render(area, 0);
  ASSERT_EQ(whole.size(), static_cast<size_t>(area.width) * area.height * 3);
  for (const int tile : {37, 128, 500}) {
    const std::vector<uint8_t> tiled = Render(area, tile);
    ASSERT_EQ(tiled.size(), whole.size());
    size_t rounded = 0, apart = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      const int step = std::abs(whole[i] - tiled[i]);
      rounded += step == 1;
      apart += step > 1;
    }
    EXPECT_EQ(apart, 0u) << "tiles of " << tile << " rows";
    EXPECT_LE(rounded, whole.size() / 2500) << "tiles of " << tile << " rows";
  }
}

// A tile draws the rows its objects' drawings can reach it from: an object far
// larger than a row, filed well outside a thin tile, still shows in it.
TEST_F(PictureTiles, LargeObjectsReachIntoTilesFromRowsAway) {
  struct Case {
    const char* name;
    std::function<void(MapContents&)> add;
  };
  const Case cases[] = {
      {"Sprite", [](MapContents& c) { c.sprites = {Sprite(0, 5, 8, "asteroid_large.png")}; }},
      {"MissingImage", [](MapContents& c) { c.sprites = {Sprite(0, 5, 8, "nope.png")}; }},
      {"Gun",
       [](MapContents& c) { c.guns = {TGun{.Y = 5, .Width = 8, .Height = 8, .Version = 2}}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapContents contents;
    c.add(contents);
    const std::vector<uint8_t> bytes = EncodeMap(contents);
    Renderer renderer;
    PictureLevel level;
    ASSERT_TRUE(PrepareDrawing(kSourceData + "/", renderer, level));
    SetPictureRows(level, 0, 10);
    ASSERT_TRUE(ReadPictureLevel(bytes, "big.map", level).ok());
    const PictureArea area = PictureAreaOf(0, 10, 20);
    const std::vector<uint8_t> whole = Render(area, 0, renderer, level);
    // Tiles half a row high: the object's own row is several tiles away from most.
    const std::vector<uint8_t> tiled = Render(area, 10, renderer, level);
    ASSERT_EQ(tiled.size(), whole.size());
    size_t apart = 0;
    for (size_t i = 0; i < whole.size(); ++i) apart += std::abs(whole[i] - tiled[i]) > 1;
    EXPECT_EQ(apart, 0u);
  }
}

TEST_F(PictureTiles, PictureWiderThanTheContextIsRefused) {
  PictureArea area = PictureAreaOf(0, 1, 1);
  area.width = gl_->MaxSide() + 1;
  std::string error;
  EXPECT_FALSE(RenderLevelPicture(
      *gl_, *renderer_, *level_, area, {}, [](const uint8_t*) { return true; }, error));
  EXPECT_NE(error, "");
}

// A sprite's image comes from the catalogue folder's own listing: a name that is
// not listed there draws as an outlined box, even when it names a file elsewhere.
TEST(MapRender, UnlistedImagesAreBoxesAndNamedOnStderr) {
  TempFolder folder;
  const std::string data = folder / "data";
  std::filesystem::create_directories(data + "/qirel_resurs/sprites");
  std::filesystem::copy(kSourceData + "/qirel_resurs/sprites/asteroid_large.png",
                        data + "/qirel_resurs/sprites/a.png");
  std::filesystem::copy(kSourceData + "/qirel_resurs/sprites/planet_red.png", data + "/x.png");
  MapContents level;
  level.sprites = {Sprite(0, 1, 0.5f, "../../x.png"), Sprite(0, 1, 0.2f, "a.png"),
                   Sprite(0.5f, 0.5f, 0.1f, "nope.png"), Sprite(0.5f, 1.5f, 0.1f, "nope.png")};
  WriteMap(folder / "level.map", level);

  const ToolRun run =
      RunRender(folder, (folder / "level.map") + " " + (folder / "out.png") +
                            " --from 0 --to 2 --px-per-unit 100 --no-sky --data " + data);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "missing image: ../../x.png\nmissing image: nope.png\n");

  const QImage picture(QString::fromStdString(folder / "out.png"));
  ASSERT_EQ(picture.height(), 200);
  const int centre = picture.width() / 2;
  // The top edge of the 0.5 box around (0, 1) is row 75 from the top.
  bool outlined = false;
  for (int row = 74; row <= 76; ++row) {
    const QRgb p = picture.pixel(centre - 10, row);
    outlined = outlined || (qRed(p) > 200 && qGreen(p) < 120);
  }
  EXPECT_TRUE(outlined);
  // Inside the box, between its edge and the listed image: nothing drawn.
  EXPECT_EQ(picture.pixel(centre, 80) & 0xFFFFFF, 0u);
  // The listed image in the middle is drawn.
  EXPECT_NE(picture.pixel(centre, 100) & 0xFFFFFF, 0u);
}

// render is a program of its own beside tarvelon-map; without it the command
// fails clearly instead of doing nothing.
TEST(MapRender, AMissingRenderProgramIsNamed) {
  TempFolder folder;
  const std::string lonely = folder / "tarvelon-map";
  std::filesystem::copy_file(TARVELON_MAP_TOOL, lonely);
  std::filesystem::permissions(lonely, std::filesystem::perms::owner_all);
  const std::string err = folder / "stderr.txt";
  const int status = std::system((lonely + " render a.map b.png 2>" + err).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::vector<uint8_t> text = ReadFile(err);
  EXPECT_EQ(std::string(text.begin(), text.end()), "tarvelon-map render: cannot start " +
                                                       (folder / "tarvelon-map-render") +
                                                       ": No such file or directory\n");
}

struct BadInputCase {
  const char* name;
  // The arguments after "render"; MAP is a level, OUT the picture's path.
  std::function<std::string(const TempFolder&)> arguments;
  int exitCode;
  bool pictureWritten;
};

class RenderExitTest : public testing::TestWithParam<BadInputCase> {};

TEST_P(RenderExitTest, ExitCodeAndPicture) {
  TempFolder folder;
  MapContents level;
  level.sprites = {Sprite(0, 0.5f, 0.3f, "planet_red.png"),
                   Sprite(0, 1.5f, 0.3f, "planet_blue.png")};
  WriteMap(folder / "level.map", level);
  std::vector<uint8_t> damaged = EncodeMap(level);
  damaged.resize(damaged.size() - 5);  // both sprites, then the counts break off
  WriteFile(folder / "damaged.map", damaged);
  WriteFile(folder / "short.map", {1, 2, 3, 4, 5});
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteFile(folder / "out.png", old);
  std::filesystem::create_directory(folder / "folder.png");

  const ToolRun run = RunRender(folder, GetParam().arguments(folder));
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
  EXPECT_EQ(run.err.empty(), GetParam().exitCode == 0) << run.err;
  if (GetParam().pictureWritten) {
    const QImage picture(QString::fromStdString(folder / "out.png"));
    EXPECT_EQ(picture.height(), 64);
  } else {
    EXPECT_EQ(ReadFile(folder / "out.png"), old);
  }
  // Nothing half-written is left behind.
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"damaged.map", "folder.png", "level.map", "out.png",
                                             "short.map"}));
}

std::string Picture(const TempFolder& f, const std::string& map, const std::string& options) {
  return (f / map) + " " + (f / "out.png") + " --data " + kSourceData + " " + options;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RenderExitTest,
    testing::Values(
        BadInputCase{"Sound",
                     [](auto& f) { return Picture(f, "level.map", "--to 2 --px-per-unit 32"); }, 0,
                     true},
        BadInputCase{"DamagedMapIsDrawnAsRead",
                     [](auto& f) { return Picture(f, "damaged.map", "--to 2 --px-per-unit 32"); },
                     1, true},
        BadInputCase{"NoArguments", [](auto&) { return std::string(); }, 2, false},
        BadInputCase{"NoOutput", [](auto& f) { return f / "level.map"; }, 2, false},
        BadInputCase{"UnknownOption",
                     [](auto& f) { return Picture(f, "level.map", "--colour red"); }, 2, false},
        BadInputCase{"OptionWithoutValue",
                     [](auto& f) { return Picture(f, "level.map", "--from"); }, 2, false},
        BadInputCase{"FromNotANumber",
                     [](auto& f) { return Picture(f, "level.map", "--from one"); }, 2, false},
        BadInputCase{"ToNotFinite", [](auto& f) { return Picture(f, "level.map", "--to inf"); }, 2,
                     false},
        BadInputCase{"EmptyRange",
                     [](auto& f) { return Picture(f, "level.map", "--from 2 --to 2"); }, 2, false},
        BadInputCase{"ZeroPixelsPerUnit",
                     [](auto& f) { return Picture(f, "level.map", "--px-per-unit 0"); }, 2, false},
        BadInputCase{"FractionalPixelsPerUnit",
                     [](auto& f) { return Picture(f, "level.map", "--px-per-unit 2.5"); }, 2,
                     false},
        BadInputCase{
            "PictureTooLarge",
            [](auto& f) { return Picture(f, "level.map", "--to 9999 --px-per-unit 4096"); }, 2,
            false},
        BadInputCase{"MissingMap", [](auto& f) { return Picture(f, "none.map", ""); }, 2, false},
        BadInputCase{"NotAMap", [](auto& f) { return Picture(f, "short.map", ""); }, 2, false},
        BadInputCase{"MissingDataFolder",
                     [](auto& f) {
                       return (f / "level.map") + " " + (f / "out.png") + " --data " + (f / "none");
                     },
                     2, false},
        BadInputCase{"OutputInMissingFolder",
                     [](auto& f) {
                       return (f / "level.map") + " " + (f / "none/out.png") + " --data " +
                              kSourceData;
                     },
                     2, false},
        BadInputCase{"OutputIsAFolder",
                     [](auto& f) {
                       return (f / "level.map") + " " + (f / "folder.png") + " --data " +
                              kSourceData;
                     },
                     2, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
