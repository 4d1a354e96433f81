// Snapping to a grid on the level plane: where placing, carrying, nudging and
// pasting put objects while the grid is on. Only new positions snap; an object
// that does not move keeps its place to the bit, grid or not.
//
// A grid line is its index times the step, worked out in double and rounded once
// to single, so line 10 of 0.05 is -0.5 or 0.5 exactly as a designer types it, and
// line 0 is +0 (a file tells -0 apart). The step is kept in double, as typed.
#pragma once

#include "level/vector_math.h"

constexpr double kDefaultGridStep = 0.05;  // world units

struct GridSnap {
  bool On = false;
  double Step = kDefaultGridStep;  // world units, > 0
};

// The nearest grid line to `value`.
float SnapToGrid(float value, double step);

// `point` with X and Y on the nearest grid point while the grid is on; Z stays.
TPoint3f Snapped(const GridSnap& grid, const TPoint3f& point);

// Objects moved together move by one shift per axis, kept in double so that each
// lands after one rounding and the one that leads lands where it was sent.
// The shift that takes a coordinate at `from` to `to`: Shifted(from, shift) is
// `to` to the bit (for coordinates less than 2^27 times apart in size).
double ShiftBetween(float from, float to);
// `value` moved by `shift`; no shift leaves it as it was, bits and all.
float Shifted(float value, double shift);

// How far an arrow key moves an object at `value` by `delta`: as far as asked
// with the grid off; with it on, to the grid line round(|delta| / step) lines
// (at least one) in the key's direction, counted from the nearest line behind.
double GridNudge(const GridSnap& grid, float value, float delta);

// A step as the designer typed it: the shortest decimal that stands for the same
// single, so a step once kept as a single (0.1 as 0.100000001490116) is 0.1 again.
// A step typed by hand needs no more digits than a single holds.
double GridStepAsTyped(double step);

// A grid step the designer typed is usable: a finite number above zero, and not
// so fine that the grid would be a grey wash (at least 0.001 units).
bool UsableGridStep(double step);
