// The level's shape in the view: the strip the game shows runs LevelHalfWidth()
// either side of X 0 and from Y 0 along the rows. The sky beyond it is dimmed and
// faint lines mark its sides and its start, so an object put beyond the edge is
// seen to be there.
#pragma once

#include <cstdint>

#include "level/vector_math.h"
#include "render/view_geometry.h"

struct ModelViewMatrix;

// The sky beyond the strip, as a share of its brightness on the strip.
inline constexpr float kBeyondStripShade = 0.55f;

// The sky squares over the part of the plane `seen`, which fills the viewport: in
// the sky's grey on the strip and darker beyond it.
// Each part is drawn once under its own scissor, so the shade costs no pixel more
// than the sky alone (a blended quad over the outside would fill it twice, which a
// software renderer pays for in a large zoomed-out view).
void DrawSkyShadedBeyondStrip(const ModelViewMatrix& camera, uint32_t texture,
                              const TPoint3f& anchor, const WorldRect& seen);

// The strip's outline over `seen`, worldPerPixel units a device pixel. The lines
// lie just outside the strip, one pixel wide, so the strip itself shows as it
// always has: at actual size on the default view, whose edges are the strip's,
// nothing of this is in view. Drawn over the sky and the grid, under the objects.
void DrawLevelShape(const WorldRect& seen, double worldPerPixel);

// The strip as drawn: X within ±LevelHalfWidth(), Y from 0 to the last row's end.
WorldRect LevelStrip();
