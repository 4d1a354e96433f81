// Snapping to a grid on the level plane: where placing, carrying, nudging and
// pasting put objects while the grid is on. Only new positions snap; an object
// that does not move keeps its place to the bit, grid or not.
#pragma once

#include "level/vector_math.h"

constexpr float kDefaultGridStep = 0.05f;  // world units

struct GridSnap {
  bool On = false;
  float Step = kDefaultGridStep;  // > 0
};

// The nearest grid line to `value`.
float SnapToGrid(float value, float step);

// `point` with X and Y on the nearest grid point while the grid is on; Z stays.
TPoint3f Snapped(const GridSnap& grid, const TPoint3f& point);

// How far an arrow key moves an object at `value` by `delta`: as far as asked
// with the grid off; with it on, to the grid line round(|delta| / step) lines
// (at least one) in the key's direction, counted from the nearest line behind.
float GridNudge(const GridSnap& grid, float value, float delta);

// A grid step the designer typed is usable: a finite number above zero, and not
// so fine that the grid would be a grey wash (at least 0.001 units).
bool UsableGridStep(float step);
