// The snapping grid, drawn faintly over the sky and under the level's objects.
#pragma once

#include "render/view_geometry.h"

// The lines of a grid of `step` world units over the part of the level plane a
// view shows, worldPerPixel units a pixel. Lines closer than a few pixels would
// wash the view grey, so then only every n-th line is drawn (all still on grid
// points).
void DrawGrid(float step, const WorldRect& seen, float worldPerPixel);

// The spacing of the lines drawn: step times the smallest whole number that puts
// lines at least kGridLinesApartPx apart (step itself when it already does).
float DrawnGridSpacing(float step, float worldPerPixel);

constexpr float kGridLinesApartPx = 6.0f;
