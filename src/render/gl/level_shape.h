// The level's shape in the view: the strip the game shows runs LevelHalfWidth()
// either side of X 0 and from Y 0 along the rows. Faint lines mark its sides and
// its start, and what lies outside it is shaded, so an object put beyond the edge
// is seen to be there. Drawn over the sky and the grid, under the objects.
#pragma once

#include "render/view_geometry.h"

// The strip's outline and the shade beyond it over the part of the plane `seen`,
// worldPerPixel units a device pixel. The lines lie just outside the strip, one
// pixel wide, so the strip itself shows as it always has: at actual size on the
// default view, whose edges are the strip's, nothing of this is in view.
void DrawLevelShape(const WorldRect& seen, double worldPerPixel);

// The strip as drawn: X within ±LevelHalfWidth(), Y from 0 to the last row's end.
WorldRect LevelStrip();
