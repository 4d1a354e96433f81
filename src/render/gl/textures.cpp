#include "render/gl/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <IL/il.h>
#include <IL/ilu.h>

#include <QOpenGLContext>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "render/gl/mipmap_chain.h"
#include "render/image_downscale.h"
#include "render/renderer.h"
#include "render/thumbnail.h"

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace {
constexpr char kFallbackExtension[] = "jpg";
constexpr size_t kFallbackLength = sizeof(kFallbackExtension) - 1;
constexpr GLint kLuminanceAlphaComponents = 2;

// Before each load the library's image becomes this mark, a shape no 2D decoder
// gives its image, so afterwards it shows whether the failed load made an image.
constexpr ILuint kUnloadedDepth = 2;

void MarkImageUnloaded() {
  const ILubyte zeros[kUnloadedDepth] = {};
  ilTexImage(1, 1, kUnloadedDepth, 1, IL_LUMINANCE, IL_UNSIGNED_BYTE, const_cast<ILubyte*>(zeros));
}

// The library's first error for the load, IL_NO_ERROR when the file decoded.
ILenum LoadImageFile(const std::string& fileName) {
  // The library stacks its errors; an earlier one must not pass for this load's.
  while (ilGetError() != IL_NO_ERROR) {
  }
  MarkImageUnloaded();
  ilLoad(IL_TYPE_UNKNOWN, fileName.c_str());
  const ILenum error = ilGetError();
  while (ilGetError() != IL_NO_ERROR) {
  }
  return error;
}

// The library's buffers come zeroed (see InitImageLibrary), so rows a decoder never
// reached are black; an image that is black throughout holds nothing decoded.
bool HoldsDecodedPixels() {
  if (ilGetInteger(IL_IMAGE_DEPTH) == static_cast<ILint>(kUnloadedDepth)) return false;
  const ILubyte* data = ilGetData();
  const ILint bytes = ilGetInteger(IL_IMAGE_SIZE_OF_DATA);
  return data != nullptr && bytes > 0 &&
         std::any_of(data, data + bytes, [](ILubyte b) { return b != 0; });
}

// The decoder's allocations, zeroed: a decode that stops early leaves black, not
// whatever the memory held before.
void* ZeroedAllocation(const ILsizei size) { return std::calloc(1, size); }
void FreeAllocation(const void* pointer) { std::free(const_cast<void*>(pointer)); }

int ChannelsOf(GLenum pixelFormat) {
  switch (pixelFormat) {
    case GL_LUMINANCE_ALPHA:
      return 2;
    case GL_RGB:
      return 3;
    default:
      return 4;  // GL_RGBA, GL_BGRA
  }
}

// Packed rows may be any width: upload them with byte alignment, leaving the
// context's unpack state as it was. Power-of-two images (the common case) take the
// quick chain; others go through GLU, which rescales them first. True when level 0
// holds the given pixels as they are.
bool BuildMipmaps(GLint internalFormat, GLint w, GLint h, GLenum pixelFormat, const void* pixels) {
  if (UploadMipmapChain(internalFormat, w, h, pixelFormat, ChannelsOf(pixelFormat),
                        static_cast<const uint8_t*>(pixels)))
    return true;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, w, h, pixelFormat, GL_UNSIGNED_BYTE, pixels);
  glPopClientAttrib();
  return false;
}

constexpr GLuint kMaxRecordedName = 1u << 20;
const TexturePart kWholeTexture;

// The visible part of the bound texture's level 0 as the driver holds it.
TexturePart VisiblePartOfLevelZero() {
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  if (w <= 0 || h <= 0) return kWholeTexture;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());  // RGBA rows are aligned
  return VisiblePartOfAlpha(rgba.data(), w, h, 4);
}

// The 8-bit RGB or RGBA rows to upload, in the library's row order.
struct UploadPixels {
  const uint8_t* library = nullptr;  // the library's own pixels; null when it holds no image
  std::vector<uint8_t> narrowed;     // or these, made from a 16-bit colour image
  int bytesPerPixel = 0;
  const uint8_t* data() const { return narrowed.empty() ? library : narrowed.data(); }
};

// 16-bit colour (what image tools write by default) keeps the high byte of each
// channel, as the library's own conversion does; done here because that generic
// conversion costs as much as the decode itself.
void NarrowToRgba(const uint16_t* src, size_t pixels, int channels, std::vector<uint8_t>& out) {
  constexpr uint8_t kOpaque = 255;
  out.resize(pixels * 4);
  for (size_t i = 0; i < pixels; ++i) {
    const uint16_t* p = src + i * channels;
    uint8_t* q = &out[i * 4];
    q[0] = static_cast<uint8_t>(p[0] >> 8);
    q[1] = static_cast<uint8_t>(p[1] >> 8);
    q[2] = static_cast<uint8_t>(p[2] >> 8);
    q[3] = channels == 4 ? static_cast<uint8_t>(p[3] >> 8) : kOpaque;
  }
}

// Grey, grey+alpha, palette, BGR and 16-bit images become 8-bit RGBA so the upload
// formats below are the only ones needed.
UploadPixels PixelsToUpload() {
  UploadPixels out;
  if (ilGetData() == nullptr) return out;
  const ILint bpp = ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
  const ILint format = ilGetInteger(IL_IMAGE_FORMAT);
  const ILint type = ilGetInteger(IL_IMAGE_TYPE);
  const bool colour = format == IL_RGB || format == IL_RGBA;
  const int channels = format == IL_RGB ? 3 : 4;
  const size_t pixels = static_cast<size_t>(ilGetInteger(IL_IMAGE_WIDTH)) *
                        static_cast<size_t>(ilGetInteger(IL_IMAGE_HEIGHT));
  const size_t held = static_cast<size_t>(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
  if (type == IL_UNSIGNED_SHORT && colour && held >= pixels * channels * sizeof(uint16_t)) {
    NarrowToRgba(reinterpret_cast<const uint16_t*>(ilGetData()), pixels, channels, out.narrowed);
    out.bytesPerPixel = 4;
    return out;
  }
  const bool uploadable = (bpp == 3 && format == IL_RGB) || (bpp == 4 && format == IL_RGBA);
  if (!uploadable || type != IL_UNSIGNED_BYTE) ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE);
  out.library = ilGetData();
  out.bytesPerPixel = ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
  return out;
}

std::string ReasonOf(ILenum error) {
  const char* text = iluErrorString(error);
  return text != nullptr ? text : std::to_string(error);
}

// Loads the file, else its JPEG name. True when the library now holds an image of
// one of them: a whole one, or a JPEG decoded in part (the file is then recorded
// as unreadable as well).
bool DecodeWithRetry(const std::string& fileName, std::vector<UnreadableImage>& unreadable) {
  const ILenum error = LoadImageFile(fileName);
  if (error == IL_NO_ERROR) return true;
  ILenum lastError = error;
  const std::string fallback = FallbackImageName(fileName);
  if (!fallback.empty()) {
    lastError = LoadImageFile(fallback);
    if (lastError == IL_NO_ERROR) return true;
  }
  unreadable.push_back({fileName, ReasonOf(error)});
  return lastError == IL_LIB_JPEG_ERROR && HoldsDecodedPixels();
}

// Magenta and black squares of 8 × 8 pixels, RGB rows.
std::vector<uint8_t> CheckerPixels() {
  constexpr int kSquare = 8;
  constexpr uint8_t kMagenta[3] = {255, 0, 255};
  std::vector<uint8_t> rgb(static_cast<size_t>(kPlaceholderSide) * kPlaceholderSide * 3, 0);
  for (int y = 0; y < kPlaceholderSide; ++y)
    for (int x = 0; x < kPlaceholderSide; ++x)
      if ((x / kSquare + y / kSquare) % 2 == 0)
        std::copy(kMagenta, kMagenta + 3,
                  &rgb[(static_cast<size_t>(y) * kPlaceholderSide + x) * 3]);
  return rgb;
}

// The upload of the library's current image into the bound texture, with the part
// of it that can show, and its thumbnail when asked for; false when it holds
// nothing that can be uploaded.
bool UploadCurrentImage(TexturePart& visible, ThumbnailPixels* thumbnail) {
  const UploadPixels pixels = PixelsToUpload();
  const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
  const ILint height = ilGetInteger(IL_IMAGE_HEIGHT);
  const int bpp = pixels.bytesPerPixel;
  if (pixels.data() == nullptr || width <= 0 || height <= 0 || (bpp != 3 && bpp != 4)) return false;
  const GLenum format = bpp == 4 ? GL_RGBA : GL_RGB;
  const uint8_t* data = pixels.data();
  GLint w = width, h = height;
  ScaledImage scaled;
  const int factor = DownscaleFactor(width, height, kMaxTextureSide);
  if (factor > 1) {
    scaled = DownscaleImage(data, width, height, bpp, factor);
    data = scaled.pixels.data();
    w = scaled.width;
    h = scaled.height;
  }
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Announced as mipmapped while the levels go up, so the driver sizes the storage
  // for the whole chain at level 0 instead of a separate allocation per later level
  // (with Mesa's software renderer, start-up with 200 images of 512x512 about 12 %
  // faster); the sprites still sample with GL_LINEAR, as set above and again below.
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  const bool levelZeroAsGiven = BuildMipmaps(static_cast<GLint>(format), w, h, format, data);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  if (bpp != 4)
    visible = kWholeTexture;
  else
    visible = levelZeroAsGiven ? VisiblePartOfAlpha(data, w, h, bpp) : VisiblePartOfLevelZero();
  if (thumbnail != nullptr)
    *thumbnail =
        MakeThumbnail(data, w, h, bpp, ilGetInteger(IL_IMAGE_ORIGIN) == IL_ORIGIN_LOWER_LEFT);
  return true;
}
}  // namespace

bool InitImageLibrary() {
  try {
    ilSetMemory(&ZeroedAllocation, &FreeAllocation);
    ilInit();
    iluInit();
    // Loads go into one image of our own, so a load always has a target.
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    return ilGetError() == IL_NO_ERROR;
  } catch (...) {
    return false;
  }
}

std::string FallbackImageName(const std::string& fileName) {
  if (fileName.size() < kFallbackLength) return {};
  std::string copy = fileName;
  copy.replace(copy.size() - kFallbackLength, kFallbackLength, kFallbackExtension);
  return copy;
}

TextureStore::~TextureStore() { QObject::disconnect(placeholderGone_); }

void TextureStore::Load(const std::string& fileName, uint32_t& texture, TPoint2f* size,
                        ThumbnailPixels* thumbnail) {
  if (observer_) observer_(fileName);
  if (DecodeWithRetry(fileName, unreadable_)) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    TexturePart visible;
    if (UploadCurrentImage(visible, thumbnail)) {
      RecordVisiblePart(texture, visible);
      RecordAverageColour(texture);
      if (size != nullptr) {
        size->x = static_cast<float>(ilGetInteger(IL_IMAGE_WIDTH));
        size->y = static_cast<float>(ilGetInteger(IL_IMAGE_HEIGHT));
      }
      return;
    }
    glDeleteTextures(1, &texture);
  }
  texture = PlaceholderTexture();
  glBindTexture(GL_TEXTURE_2D, texture);
  if (size != nullptr) size->x = size->y = static_cast<float>(kPlaceholderSide);
  if (thumbnail != nullptr)
    *thumbnail =
        MakeThumbnail(CheckerPixels().data(), kPlaceholderSide, kPlaceholderSide, 3, false);
}

void TextureStore::LoadTexture(const std::string& fileName, uint32_t& texture) {
  Load(fileName, texture, nullptr, nullptr);
}

void TextureStore::LoadTextureSized(const std::string& fileName, uint32_t& texture, TPoint2f& size,
                                    ThumbnailPixels* thumbnail) {
  Load(fileName, texture, &size, thumbnail);
}

void TextureStore::RecordVisiblePart(uint32_t name, const TexturePart& part) {
  // Also for the wholes: a name may come back after the driver freed it.
  if (name >= kMaxRecordedName) return;
  if (visibleParts_.size() <= name) visibleParts_.resize(name + 1);
  visibleParts_[name] = part;
}

void TextureStore::RecordAverageColour(uint32_t name) {
  if (name >= kMaxRecordedName) return;
  // The first level of the chain at most kColourSample texels a side: its texels
  // are means of the image's already, and reading it back costs next to nothing.
  constexpr GLint kColourSample = 64;
  GLint level = 0, w = 0, h = 0;
  for (;; ++level) {
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    if (w <= 0 || h <= 0 || (w <= kColourSample && h <= kColourSample) || (w == 1 && h == 1)) break;
  }
  if (w <= 0 || h <= 0) return;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPopClientAttrib();
  if (averageColours_.size() <= name) averageColours_.resize(name + 1);
  averageColours_[name] = AverageColourOf(rgba.data(), w, h);
}

const MarkColour& TextureStore::AverageColour(uint32_t texture) const {
  static const MarkColour kGrey;
  return texture < averageColours_.size() ? averageColours_[texture] : kGrey;
}

uint32_t TextureStore::TextureFromMemory(uint16_t w, uint16_t h, uint16_t format,
                                         const void* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  RecordVisiblePart(name, kWholeTexture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  GLint internalFormat = 0;
  switch (format) {
    case GL_RGB:
      internalFormat = GL_RGB;
      break;
    case GL_RGBA:
    case GL_BGRA:
      internalFormat = GL_RGBA;
      break;
    case GL_LUMINANCE_ALPHA:
      internalFormat = kLuminanceAlphaComponents;
      break;
    default:
      return name;
  }
  if (pixels != nullptr && w > 0 && h > 0) {
    BuildMipmaps(internalFormat, w, h, format, pixels);
    RecordAverageColour(name);
  }
  return name;
}

uint32_t TextureStore::PlaceholderTexture() {
  // One per context: a new context (or one made after the old was deleted) gets
  // its own, since names are not shared between them.
  QOpenGLContext* current = QOpenGLContext::currentContext();
  if (placeholder_ != 0 && current == placeholderContext_) return placeholder_;
  GLuint name = 0;
  glGenTextures(1, &name);
  placeholder_ = name;
  placeholderContext_ = current;
  QObject::disconnect(placeholderGone_);
  if (current != nullptr)
    placeholderGone_ = QObject::connect(current, &QOpenGLContext::aboutToBeDestroyed, [this] {
      placeholderContext_ = nullptr;
      placeholder_ = 0;
    });
  glBindTexture(GL_TEXTURE_2D, name);
  // Sharp squares at any size on screen.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  const std::vector<uint8_t> pixels = CheckerPixels();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kPlaceholderSide, kPlaceholderSide, 0, GL_RGB,
               GL_UNSIGNED_BYTE, pixels.data());
  RecordVisiblePart(name, kWholeTexture);
  return name;
}

std::vector<UnreadableImage> TextureStore::TakeUnreadableImages() {
  std::vector<UnreadableImage> taken;
  taken.swap(unreadable_);
  return taken;
}

ImageLoadObserver TextureStore::SetImageLoadObserver(ImageLoadObserver observer) {
  ImageLoadObserver previous = std::move(observer_);
  observer_ = std::move(observer);
  return previous;
}

const TexturePart& TextureStore::VisiblePart(uint32_t texture) const {
  return texture < visibleParts_.size() ? visibleParts_[texture] : kWholeTexture;
}
