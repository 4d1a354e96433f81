// Texture loading from small image files made here with the image library itself.
#include "render/gl/textures.h"

#include <GL/gl.h>
#include <IL/il.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "gl_fixture.h"
#include "render/gl/render_state.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
struct Image {
  int w, h;
  ILenum format;                // IL_RGB, IL_RGBA, IL_LUMINANCE, IL_LUMINANCE_ALPHA
  ILenum type;                  // IL_UNSIGNED_BYTE or IL_UNSIGNED_SHORT
  std::vector<uint8_t> pixels;  // top row first, channels in host byte order

  int BytesPerChannel() const { return type == IL_UNSIGNED_SHORT ? 2 : 1; }
  // The 8-bit value of channel k of pixel i: the high byte of a 16-bit channel.
  uint8_t Channel(int i, int k, int channels) const {
    const size_t at = (static_cast<size_t>(i) * channels + k) * BytesPerChannel();
    return type == IL_UNSIGNED_SHORT
               ? static_cast<uint8_t>(reinterpret_cast<const uint16_t*>(&pixels[at])[0] >> 8)
               : pixels[at];
  }
};

int Channels(ILenum format) {
  switch (format) {
    case IL_LUMINANCE:
      return 1;
    case IL_LUMINANCE_ALPHA:
      return 2;
    case IL_RGB:
      return 3;
    default:
      return 4;
  }
}

// Gradient pixels, different in every byte so shifted rows show.
Image MakeImage(int w, int h, ILenum format, ILenum type = IL_UNSIGNED_BYTE) {
  Image image{w, h, format, type, {}};
  image.pixels.resize(static_cast<size_t>(w) * h * Channels(format) * image.BytesPerChannel());
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<uint8_t>(20 + 37 * i);
  return image;
}

// Saves through a separate image so the loader's current image is left alone.
void Save(const Image& image, const fs::path& path) {
  const ILint loaderImage = ilGetInteger(IL_CUR_IMAGE);
  ILuint name = 0;
  ilGenImages(1, &name);
  ilBindImage(name);
  ilTexImage(image.w, image.h, 1, static_cast<ILubyte>(Channels(image.format)), image.format,
             image.type, const_cast<uint8_t*>(image.pixels.data()));
  ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);  // pixels are top row first: write them as they are
  ilEnable(IL_FILE_OVERWRITE);
  // By content, not by name: the retry names (a.jjpg) are no extension the library knows.
  const ILenum type = path.string().find(".png") != std::string::npos ? IL_PNG : IL_JPG;
  ASSERT_TRUE(ilSave(type, path.c_str())) << path;
  ilDeleteImages(1, &name);
  ilBindImage(static_cast<ILuint>(loaderImage));
}

class TexturesTest : public GlFixture {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InitImageLibrary()); }
  TextureStore& Textures() { return State().Textures; }

  static GLint Param(GLenum name) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
  }
  static GLint Level(int level, GLenum name) {
    GLint v = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &v);
    return v;
  }
  static std::vector<uint8_t> Rgba(int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glPopClientAttrib();
    return out;
  }
  const TempFolder temp_;
  const fs::path dir_ = temp_.path();
};

TEST(FallbackName, OverwritesTheLastThreeCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"/d/g.png", "/d/g.jpg"},
      {"/d/a.jpeg", "/d/a.jjpg"},
      {"/d/g.jpg", "/d/g.jpg"},
      {"abc", "jpg"},
      {"ab", ""},
      {"", ""},
  };
  for (const auto& [name, fallback] : cases) EXPECT_EQ(FallbackImageName(name), fallback) << name;
}

struct RetryCase {
  const char* name;
  const char* requested;
  std::vector<std::pair<const char*, int>> files;  // name, width (height is 2)
  float expectedWidth;
};

// Test lists show the case name, not the bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class TextureRetry : public TexturesTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(TextureRetry, LoadsTheFileOrItsJpegName) {
  const RetryCase& c = GetParam();
  // A different image first, so a fallback that loaded nothing would show its size.
  Save(MakeImage(9, 2, IL_RGB), dir_ / "previous.png");
  uint32_t previous = 0;
  Textures().LoadTexture((dir_ / "previous.png").string(), previous);
  for (const auto& [file, width] : c.files) Save(MakeImage(width, 2, IL_RGB), dir_ / file);
  uint32_t texture = 0;
  TPoint2f size;
  Textures().LoadTextureSized((dir_ / c.requested).string(), texture, size);
  EXPECT_NE(texture, 0u);
  EXPECT_NE(texture, previous);
  EXPECT_EQ(size.x, c.expectedWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextureRetry,
    testing::Values(RetryCase{"PngMissingJpegThere", "p1.png", {{"p1.jpg", 7}}, 7},
                    RetryCase{"JpegNameBecomesJjpg", "a.jpeg", {{"a.jjpg", 6}}, 6},
                    RetryCase{"FirstNameWins", "p1.png", {{"p1.png", 5}, {"p1.jpg", 7}}, 5},
                    RetryCase{"JpegLoadsDirectly", "g.jpg", {{"g.jpg", 3}}, 3},
                    // Both fail: the placeholder's size, never the previous image's.
                    RetryCase{"BothMissing", "none.png", {}, kPlaceholderSide}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TexturesTest, MissingShortOrCorruptFilesStillGiveATextureName) {
  std::ofstream(dir_ / "bad.png") << "not an image at all";
  for (const fs::path& path :
       {dir_ / "missing.png", fs::path("ab"), fs::path(""), dir_ / "bad.png"}) {
    uint32_t texture = 0;
    Textures().LoadTexture(path.string(), texture);
    EXPECT_NE(texture, 0u) << path;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), texture);
  }
}

// What a broken image file holds.
enum class Broken { Nothing, Text, CutPng, CutJpegRows, CutJpegHeader, JpegTwinOnly, Missing };

struct BrokenCase {
  const char* name;
  Broken kind;
  const char* requested;
  bool placeholder;  // else a texture of the file's own (partly) decoded image
  bool recorded;     // listed as unreadable
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The first `keep` bytes of a file saved whole.
void CutFile(const fs::path& path, size_t keep) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), keep) << path;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
}

class BrokenImage : public TexturesTest, public testing::WithParamInterface<BrokenCase> {
 protected:
  static constexpr int kSide = 128;  // a power of two: level 0 holds the pixels as decoded
  void Write(Broken kind, const fs::path& path) {
    switch (kind) {
      case Broken::Nothing:
        std::ofstream{path};
        break;
      case Broken::Text:
        std::ofstream(path) << "not an image, just a note\n";
        break;
      case Broken::CutPng:  // the name's ending chooses the format
      case Broken::CutJpegRows:
        Save(MakeImage(kSide, kSide, IL_RGB), path);
        CutFile(path, fs::file_size(path) / 2);
        break;
      case Broken::CutJpegHeader:
        Save(MakeImage(kSide, kSide, IL_RGB), path);
        CutFile(path, 100);
        break;
      case Broken::JpegTwinOnly:
        Save(MakeImage(kSide, kSide, IL_RGB), FallbackImageName(path.string()));
        break;
      case Broken::Missing:
        break;
    }
  }
};

// A file that does not decode must never draw as some other picture: the one
// placeholder, at a sane size, and a record that names it with the library's reason.
TEST_P(BrokenImage, GivesThePlaceholderOrItsOwnPixelsAndIsRecorded) {
  const BrokenCase& c = GetParam();
  Textures().TakeUnreadableImages();
  // A real image first: a failed load used to upload whatever the library held.
  Save(MakeImage(9, 2, IL_RGB), dir_ / "previous.png");
  uint32_t previous = 0;
  Textures().LoadTexture((dir_ / "previous.png").string(), previous);
  const fs::path path = dir_ / c.requested;
  Write(c.kind, path);

  uint32_t texture = 0;
  TPoint2f size;
  Textures().LoadTextureSized(path.string(), texture, size);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<uint32_t>(bound), texture);
  EXPECT_NE(texture, previous);
  EXPECT_EQ(texture == Textures().PlaceholderTexture(), c.placeholder);
  const float side = c.placeholder ? kPlaceholderSide : kSide;
  EXPECT_EQ(size.x, side);
  EXPECT_EQ(size.y, side);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (c.kind == Broken::CutJpegRows) {
    // What was decoded stays; the rows never reached are black, not old memory.
    const std::vector<uint8_t> texels = Rgba(kSide, kSide);
    const auto rowIsBlack = [&](int row) {
      return std::all_of(&texels[row * kSide * 4], &texels[(row + 1) * kSide * 4],
                         [i = 0](uint8_t b) mutable { return i++ % 4 == 3 || b == 0; });
    };
    EXPECT_FALSE(rowIsBlack(0));
    EXPECT_TRUE(rowIsBlack(kSide - 1));
  }

  const std::vector<UnreadableImage> record = Textures().TakeUnreadableImages();
  if (c.recorded) {
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].fileName, path.string());
    EXPECT_FALSE(record[0].reason.empty());
  } else {
    EXPECT_TRUE(record.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenImage,
    testing::Values(BrokenCase{"ZeroBytes", Broken::Nothing, "empty.png", true, true},
                    BrokenCase{"TextFile", Broken::Text, "note.png", true, true},
                    BrokenCase{"CorruptPng", Broken::CutPng, "cut.png", true, true},
                    BrokenCase{"JpegCutInItsRows", Broken::CutJpegRows, "cut.jpg", false, true},
                    BrokenCase{"JpegCutInItsHeader", Broken::CutJpegHeader, "head.jpg", true, true},
                    BrokenCase{"MissingWithJpegTwin", Broken::JpegTwinOnly, "twin.png", false,
                               false},
                    BrokenCase{"MissingAltogether", Broken::Missing, "none.png", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TexturesTest, PlaceholderIsOneSharedCheckerOfMagentaAndBlack) {
  const uint32_t placeholder = Textures().PlaceholderTexture();
  EXPECT_EQ(Textures().PlaceholderTexture(), placeholder);
  glBindTexture(GL_TEXTURE_2D, placeholder);
  ASSERT_EQ(Level(0, GL_TEXTURE_WIDTH), kPlaceholderSide);
  ASSERT_EQ(Level(0, GL_TEXTURE_HEIGHT), kPlaceholderSide);
  const std::vector<uint8_t> texels = Rgba(kPlaceholderSide, kPlaceholderSide);
  size_t magenta = 0, black = 0;
  for (size_t i = 0; i < texels.size(); i += 4) {
    const bool isMagenta = texels[i] == 255 && texels[i + 1] == 0 && texels[i + 2] == 255;
    const bool isBlack = texels[i] == 0 && texels[i + 1] == 0 && texels[i + 2] == 0;
    ASSERT_TRUE(isMagenta || isBlack) << "texel " << i / 4;
    ++(isMagenta ? magenta : black);
  }
  EXPECT_EQ(magenta, black);
  EXPECT_EQ(Textures().VisiblePart(placeholder), TexturePart{});
}

// Thumbnails come from the pixels just decoded: the file's top row at the top,
// at most the thumbnail side long with the aspect kept, RGB made opaque and
// alpha kept; a file that does not load gives the placeholder's checker.
TEST_F(TexturesTest, ThumbnailsShowTheDecodedImageTopRowUp) {
  struct Case {
    const char* file;
    ILenum format;
    int w, h, thumbWidth, thumbHeight;
  };
  const Case cases[] = {
      {"tall.png", IL_RGBA, 48, 96, 12, 24},
      {"wide.jpg", IL_RGB, 100, 40, 20, 8},
      {"small.png", IL_RGB, 10, 6, 10, 6},
  };
  constexpr uint8_t kRed[] = {250, 10, 10, 200}, kBlue[] = {10, 10, 250, 255};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int channels = Channels(c.format);
    Image image{c.w, c.h, c.format, IL_UNSIGNED_BYTE, {}};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        image.pixels.insert(image.pixels.end(), y < c.h / 2 ? kRed : kBlue,
                            (y < c.h / 2 ? kRed : kBlue) + channels);
    Save(image, dir_ / c.file);
    uint32_t texture = 0;
    TPoint2f size;
    ThumbnailPixels thumbnail;
    Textures().LoadTextureSized((dir_ / c.file).string(), texture, size, &thumbnail);
    ASSERT_EQ(thumbnail.width, c.thumbWidth);
    ASSERT_EQ(thumbnail.height, c.thumbHeight);
    ASSERT_EQ(thumbnail.rgba.size(), size_t(c.thumbWidth) * c.thumbHeight * 4);
    const uint8_t* top = &thumbnail.rgba[0];
    const uint8_t* bottom = &thumbnail.rgba[thumbnail.rgba.size() - 4];
    EXPECT_GT(top[0], 200);  // JPEG shifts colours a little
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 200);
    EXPECT_EQ(top[3], c.format == IL_RGBA ? kRed[3] : 255);
  }

  ThumbnailPixels placeholder;
  uint32_t texture = 0;
  TPoint2f size;
  Textures().LoadTextureSized((dir_ / "missing.png").string(), texture, size, &placeholder);
  ASSERT_EQ(placeholder.width, placeholder.height);
  ASSERT_LE(placeholder.width, kCatalogueThumbnailSide);
  bool magenta = false, black = false;
  for (size_t i = 0; i < placeholder.rgba.size(); i += 4) {
    const uint8_t* p = &placeholder.rgba[i];
    ASSERT_EQ(p[1], 0) << "no green in magenta and black";
    ASSERT_EQ(p[0], p[2]);
    magenta = magenta || p[0] == 255;
    black = black || p[0] == 0;
  }
  EXPECT_TRUE(magenta && black);
}

// Pictures bigger than the view can show go up scaled down, keeping their aspect;
// the size reported (which places the sprite) stays the file's.
TEST_F(TexturesTest, HugeImagesAreScaledDownButReportTheirOwnSize) {
  struct Case {
    const char* name;
    int w, h;
    int uploadedW, uploadedH;
  };
  const Case cases[] = {{"TwiceTooWide", 2 * kMaxTextureSide, 4, kMaxTextureSide, 2},
                        {"FitsExactly", kMaxTextureSide, 2, kMaxTextureSide, 2},
                        {"FourTimesTooTall", 2, 4 * kMaxTextureSide, 1, kMaxTextureSide}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(MakeImage(c.w, c.h, IL_RGBA), dir_ / "huge.png");
    uint32_t texture = 0;
    TPoint2f size;
    Textures().LoadTextureSized((dir_ / "huge.png").string(), texture, size);
    EXPECT_EQ(size.x, c.w);
    EXPECT_EQ(size.y, c.h);
    EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), c.uploadedW);
    EXPECT_EQ(Level(0, GL_TEXTURE_HEIGHT), c.uploadedH);
  }
}

struct FormatCase {
  const char* name;
  int w, h;
  ILenum format;
  ILenum type;
  GLint internalFormat;  // as the driver reports it
};

// Test lists show the case name, not the bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class TextureFormat : public TexturesTest, public testing::WithParamInterface<FormatCase> {};

// Odd widths check the unpack alignment (rows of 3 × 1 bytes are not 4-aligned).
TEST_P(TextureFormat, UploadsTheRowsTheLibraryDelivers) {
  const FormatCase& c = GetParam();
  const Image image = MakeImage(c.w, c.h, c.format, c.type);
  Save(image, dir_ / "image.png");
  uint32_t texture = 0;
  Textures().LoadTexture((dir_ / "image.png").string(), texture);
  ASSERT_EQ(Level(0, GL_TEXTURE_WIDTH), c.w);
  ASSERT_EQ(Level(0, GL_TEXTURE_HEIGHT), c.h);
  EXPECT_EQ(Level(0, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
  const std::vector<uint8_t> texels = Rgba(c.w, c.h);
  const int channels = Channels(c.format);
  for (int i = 0; i < c.w * c.h; ++i) {
    auto src = [&](int k) { return image.Channel(i, k, channels); };
    const bool grey = channels <= 2;
    const uint8_t expected[4] = {src(0), grey ? src(0) : src(1), grey ? src(0) : src(2),
                                 channels == 2   ? src(1)
                                 : channels == 4 ? src(3)
                                                 : uint8_t{255}};
    for (int k = 0; k < 4; ++k) ASSERT_EQ(texels[i * 4 + k], expected[k]) << "pixel " << i;
  }
  EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(Param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
  EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(Param(GL_TEXTURE_WRAP_T), GL_REPEAT);
  EXPECT_EQ(Level(2, GL_TEXTURE_WIDTH), 1);  // the mipmap chain is there
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TextureFormat,
    testing::Values(
        FormatCase{"RgbOddWidth", 1, 4, IL_RGB, IL_UNSIGNED_BYTE, GL_RGB},
        FormatCase{"Rgba", 4, 4, IL_RGBA, IL_UNSIGNED_BYTE, GL_RGBA},
        FormatCase{"GreyBecomesRgba", 1, 4, IL_LUMINANCE, IL_UNSIGNED_BYTE, GL_RGBA},
        FormatCase{"GreyAlphaBecomesRgba", 4, 4, IL_LUMINANCE_ALPHA, IL_UNSIGNED_BYTE, GL_RGBA},
        FormatCase{"SixteenBitRgbBecomesRgba", 2, 4, IL_RGB, IL_UNSIGNED_SHORT, GL_RGBA},
        FormatCase{"SixteenBitRgbaBecomesRgba", 4, 2, IL_RGBA, IL_UNSIGNED_SHORT, GL_RGBA}),
    [](const auto& info) { return std::string(info.param.name); });

// RGBA rows (top first) with a soft-edged disc of alpha around (cx, cy), transparent
// elsewhere; the colours vary so that a shifted texture would show.
Image MakeDisc(int w, int h, float cx, float cy, float radius) {
  Image image{w, h, IL_RGBA, IL_UNSIGNED_BYTE, {}};
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + x) * 4];
      const float fade = (radius - std::hypot(x + 0.5f - cx, y + 0.5f - cy)) / 2;
      p[0] = static_cast<uint8_t>(40 + 7 * x);
      p[1] = static_cast<uint8_t>(200 - 5 * y);
      p[2] = static_cast<uint8_t>(90 + 3 * (x + y));
      p[3] = static_cast<uint8_t>(std::clamp(fade, 0.0f, 1.0f) * 255);
    }
  return image;
}

// Sprite quads are cut to the part of their image that can show; the part is taken
// from the texture as uploaded (GLU rescales sizes that are not powers of two).
TEST_F(TexturesTest, VisiblePartComesFromTheUploadedImage) {
  struct Case {
    const char* name;
    Image image;
    bool cut;
  };
  Image opaque = MakeDisc(16, 16, 8, 8, 4);
  for (size_t i = 3; i < opaque.pixels.size(); i += 4) opaque.pixels[i] = 255;
  const Case cases[] = {
      {"PowerOfTwo", MakeDisc(32, 16, 15, 8, 5), true},
      {"RescaledByGlu", MakeDisc(24, 12, 12, 6, 4), true},
      {"NoTransparentTexel", opaque, false},
      {"NoAlphaChannel", MakeImage(16, 16, IL_RGB), false},
      {"VisibleOnAnEdgeWrapsAround", MakeDisc(16, 16, 0, 8, 4), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(c.image, dir_ / "part.png");
    uint32_t texture = 0;
    Textures().LoadTexture((dir_ / "part.png").string(), texture);
    const TexturePart part = Textures().VisiblePart(texture);
    EXPECT_EQ(part != TexturePart{}, c.cut);
    // Whatever was cut, the disc's texels stay inside (rows are symmetric about
    // the centre, so the loader's row order does not matter).
    const float w = static_cast<float>(c.image.w), h = static_cast<float>(c.image.h);
    EXPECT_LE(part.t0, 0.5f - 4 / h);
    EXPECT_GE(part.t1, 0.5f + 4 / h);
    if (std::string(c.name) == "VisibleOnAnEdgeWrapsAround") {
      EXPECT_EQ(part.s0, 0.0f);  // the disc touches column 0 ...
      EXPECT_EQ(part.s1, 1.0f);  // ... so the last column samples it too
    } else if (c.cut) {
      EXPECT_GT(part.s0, 0.0f);
      EXPECT_LT(part.s1, 1.0f);
      EXPECT_LE(part.s0, (c.image.w / 2 - 4) / w);
      EXPECT_GE(part.s1, (c.image.w / 2 + 4) / w);
    }
  }
  EXPECT_EQ(Textures().VisiblePart(SolidTexture(1, 2, 3, 0)), TexturePart{});
  EXPECT_EQ(Textures().VisiblePart(0xFFFFFFFFu), TexturePart{});
}

// Cutting must not change a pixel: magnified (soft edges spread over many pixels),
// minified, turned, overlapping, with bilinear filtering.
TEST_F(TexturesTest, CutSpritesDrawTheSamePixels) {
  Save(MakeDisc(32, 32, 13, 17, 8), dir_ / "disc.png");
  uint32_t disc = 0;
  Textures().LoadTexture((dir_ / "disc.png").string(), disc);
  ASSERT_NE(Textures().VisiblePart(disc), TexturePart{});
  struct Placed {
    float x, y, angle, size;
  };
  const Placed sprites[] = {{-0.4f, 0.5f, 0, 0.6f},    {0.2f, 0.6f, 17, 0.5f},
                            {0.3f, 1.0f, 90, 0.4f},    {-0.2f, 1.1f, 200, 0.45f},
                            {0.55f, 0.3f, 311, 0.05f}, {-0.6f, 1.3f, 45, 0.02f}};
  for (const Placed& p : sprites) {
    TXObject s;
    s.X = p.x;
    s.Y = p.y;
    s.Angle = p.angle;
    s.Width = s.Height = p.size;
    s.CatalogueIndex = CatalogueEntryOf(disc);
    AddSprite(level.SpriteSystem, s);
  }
  LookDownAt(0, 0.75f);
  size_t covered = 0;
  EXPECT_LE(SpritePixelsUnlikeOneMatrixEach(0, covered), 10u) << "of " << covered;
  EXPECT_GT(covered, 10000u);
}

TEST_F(TexturesTest, MemoryTexturesKeepChannelOrderAndSetModulate) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const uint8_t bgra[4] = {10, 20, 30, 40};
  const uint32_t texture = Textures().TextureFromMemory(1, 1, GL_BGRA, bgra);
  EXPECT_EQ(Rgba(1, 1), (std::vector<uint8_t>{30, 20, 10, 40}));
  EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);

  const uint32_t unsupported = Textures().TextureFromMemory(1, 1, GL_ALPHA, bgra);
  EXPECT_NE(unsupported, 0u);
  EXPECT_NE(unsupported, texture);
  EXPECT_EQ(Level(0, GL_TEXTURE_WIDTH), 0);  // nothing uploaded
}
}  // namespace
