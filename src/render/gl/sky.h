// The dimmed sky squares behind the level. Where they stand is the caller's
// (level/sky_follow.h moves the view's); render only draws them (the image's load
// is in render/gl/level_images.h).
#pragma once

#include <cstdint>

#include "level/vector_math.h"
#include "render/view_geometry.h"

struct ModelViewMatrix;

// The picture is dimmed behind the level: the grey its colours are multiplied by.
inline constexpr float kSkyGrey = 0.4f;

// The 2 × 2 square around position facing the camera, in `grey`. Leaves 2-D
// texturing enabled.
void DrawSky(const ModelViewMatrix& camera, uint32_t texture, const TPoint3f& position,
             float grey = kSkyGrey);

// Sky squares laid edge to edge, one of them around `anchor`, as many as cover
// the area: a column along the level strip (Y), and more columns beside it where
// the area is wider than a square, so no part of it is left without a backdrop
// wherever the anchor is.
void DrawSkyStrip(const ModelViewMatrix& camera, uint32_t texture, const TPoint3f& anchor,
                  const WorldRect& area, float grey = kSkyGrey);
