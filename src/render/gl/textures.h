// Textures from image files (DevIL) and from pixels in memory. Every texture of the
// editor comes from here; textures live until the context goes.
#pragma once

#include <cstdint>
#include <string>

#include "level/vector_math.h"
#include "render/render.h"
#include "render/visible_part.h"

// InitImageLibrary is in render/render.h.
// Loads an image file into a new texture (linear filtering, repeat wrapping, full
// mipmap chain). A file that does not load is retried once with its last three
// characters replaced by "jpg" (g.png -> g.jpg, a.jpeg -> a.jjpg). When neither
// decodes, the texture is the shared placeholder and the file is recorded as
// unreadable; a JPEG the library decoded only in part keeps the part it decoded
// (the rest black) and is recorded too. Images longer than kMaxTextureSide on a
// side are scaled down, keeping their aspect, before the mipmap chain is built.
void LoadTexture(const std::string& fileName, uint32_t& texture);

// LoadTexture that also reports the image's width (x) and height (y) in pixels as
// the file has them (before any scaling down); kPlaceholderSide square for the
// placeholder.
void LoadTextureSized(const std::string& fileName, uint32_t& texture, TPoint2f& size);

// Larger images would cost start-up time and memory for detail the view cannot show.
inline constexpr int kMaxTextureSide = 2048;

// The placeholder, the record of unreadable files and the load observer are in
// render/render.h.

// A texture from packed rows in GL_RGB, GL_RGBA, GL_LUMINANCE_ALPHA or GL_BGRA;
// trilinear minification, and the texture unit is switched to GL_MODULATE. Any other
// format uploads nothing but still returns a fresh name. The pixels stay the caller's.
uint32_t TextureFromMemory(uint16_t w, uint16_t h, uint16_t format, const void* pixels);

// The part of a texture from an image file that can show when drawn blended (see
// VisiblePartOfAlpha); the whole texture for images without alpha, memory textures
// and unknown names.
const TexturePart& VisiblePart(uint32_t texture);

// The name the loader retries a failed file under; names shorter than three
// characters have no retry (empty result).
std::string FallbackImageName(const std::string& fileName);
