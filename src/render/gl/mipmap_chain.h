// A full mipmap chain built on the CPU: each level is the rounded 2 × 2 box average of
// the one above, as GLU's builder makes it, but without its generic pixel path, which
// dominated the catalogue's start-up under a software renderer.
#pragma once

#include <cstdint>

// Uploads level 0 from packed rows (byte alignment) and every smaller level down to
// 1 × 1 into the bound GL_TEXTURE_2D. Only sizes that are powers of two can be built
// this way; false (nothing uploaded) for any other size, and for sizes beyond
// the context's limit, where GLU first rescales.
bool UploadMipmapChain(int32_t internalFormat, int width, int height, uint32_t pixelFormat,
                       int channels, const uint8_t* pixels);
