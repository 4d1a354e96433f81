// The part of an image that can show when it is drawn blended: texels of alpha 0
// add nothing under source-alpha blending, so a quad cut down to the rest draws
// the same pixels and leaves the software renderer fewer to fill.
#pragma once

#include <cstdint>

// A rectangle of texture coordinates, [s0, s1] × [t0, t1]; t runs with the rows as
// they were uploaded.
struct TexturePart {
  float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  bool operator==(const TexturePart&) const = default;
};

// The smallest part outside which every sample of a linear, repeating texture has
// alpha 0. Bilinear samples reach one texel across, so the part keeps one texel
// beyond the last visible one (plus half a texel for rounding); when a visible
// texel touches an edge, wrapping carries it to the opposite edge, so that axis
// stays whole. An image with no visible texel at all stays whole too.
//   pixels: rows of width × channels bytes, alpha the last byte of each pixel.
TexturePart VisiblePartOfAlpha(const uint8_t* pixels, int width, int height, int channels);
