// Textures from image files (DevIL) and from pixels in memory. Every texture a
// renderer draws with comes from its store; textures live until the context goes.
#pragma once

#include <QMetaObject>
#include <cstdint>
#include <string>
#include <vector>

#include "level/vector_math.h"
#include "render/frame_types.h"
#include "render/level_marks.h"
#include "render/visible_part.h"

class QOpenGLContext;

// Larger images would cost start-up time and memory for detail the view cannot show.
inline constexpr int kMaxTextureSide = 2048;

// The image loads of one renderer, what it learnt about the textures they made,
// and the files that did not load. InitImageLibrary (render/renderer.h) must have
// run before the first load.
class TextureStore {
 public:
  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Loads an image file into a new texture (linear filtering, repeat wrapping, full
  // mipmap chain). A file that does not load is retried once with its last three
  // characters replaced by "jpg" (g.png -> g.jpg, a.jpeg -> a.jjpg). When neither
  // decodes, the texture is the placeholder and the file is recorded as unreadable;
  // a JPEG the library decoded only in part keeps the part it decoded (the rest
  // black) and is recorded too. Images longer than kMaxTextureSide on a side are
  // scaled down, keeping their aspect, before the mipmap chain is built.
  void LoadTexture(const std::string& fileName, uint32_t& texture);

  // LoadTexture that also reports the image's width (x) and height (y) in pixels as
  // the file has them (before any scaling down); kPlaceholderSide square for the
  // placeholder. With a thumbnail, also a small picture of what was uploaded (see
  // render/thumbnail.h), of the placeholder for a file that does not load.
  void LoadTextureSized(const std::string& fileName, uint32_t& texture, TPoint2f& size,
                        ThumbnailPixels* thumbnail = nullptr);

  // A texture from packed rows in GL_RGB, GL_RGBA, GL_LUMINANCE_ALPHA or GL_BGRA;
  // trilinear minification, and the texture unit is switched to GL_MODULATE. Any
  // other format uploads nothing but still returns a fresh name. The pixels stay the
  // caller's.
  uint32_t TextureFromMemory(uint16_t w, uint16_t h, uint16_t format, const void* pixels);

  // What every image that cannot be decoded draws as: a magenta and black checker
  // that no picture of the game looks like. Made once per GL context.
  uint32_t PlaceholderTexture();

  // The part of a texture from an image file that can show when drawn blended (see
  // VisiblePartOfAlpha); the whole texture for images without alpha, memory textures
  // and names this store did not make.
  const TexturePart& VisiblePart(uint32_t texture) const;

  // The colour a texture shows from far away (AverageColourOf its texels, measured
  // on a small level of its mipmap chain when it was made); grey for names this
  // store did not make.
  const MarkColour& AverageColour(uint32_t texture) const;

  // The files recorded since the last call, in load order; the record is emptied.
  std::vector<UnreadableImage> TakeUnreadableImages();

  // Installs the observer every load calls first; returns the one it replaces, so
  // observers can chain.
  ImageLoadObserver SetImageLoadObserver(ImageLoadObserver observer);

 private:
  void Load(const std::string& fileName, uint32_t& texture, TPoint2f* size,
            ThumbnailPixels* thumbnail);
  void RecordVisiblePart(uint32_t name, const TexturePart& part);
  // Of the texture bound now.
  void RecordAverageColour(uint32_t name);

  std::vector<TexturePart> visibleParts_;   // by texture name: names are small and dense
  std::vector<MarkColour> averageColours_;  // by texture name, as visibleParts_
  std::vector<UnreadableImage> unreadable_;
  ImageLoadObserver observer_;
  uint32_t placeholder_ = 0;
  QOpenGLContext* placeholderContext_ = nullptr;  // where placeholder_ was made
  QMetaObject::Connection placeholderGone_;
};

// The name the loader retries a failed file under; names shorter than three
// characters have no retry (empty result).
std::string FallbackImageName(const std::string& fileName);
