#include "editor/grid_snap.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr double kFinestGridStep = 0.001;

// Line `index` of the grid; never -0.
float GridLine(double index, double step) { return index == 0 ? 0.0f : float(index * step); }
}  // namespace

float SnapToGrid(float value, double step) {
  return GridLine(std::round(double(value) / step), step);
}

TPoint3f Snapped(const GridSnap& grid, const TPoint3f& point) {
  if (!grid.On) return point;
  return {SnapToGrid(point.x, grid.Step), SnapToGrid(point.y, grid.Step), point.z};
}

double ShiftBetween(float from, float to) { return double(to) - double(from); }

float Shifted(float value, double shift) {
  return shift == 0 ? value : float(double(value) + shift);
}

double GridNudge(const GridSnap& grid, float value, float delta) {
  if (!grid.On || delta == 0) return delta;
  const double lines = std::max(1.0, std::round(std::abs(double(delta)) / grid.Step));
  // An object between lines counts from the line behind it, so the first press
  // lands on the next line ahead rather than skipping it.
  const double at = double(value) / grid.Step;
  const double behind = delta > 0 ? std::floor(at + 1e-4) : std::ceil(at - 1e-4);
  return ShiftBetween(value, GridLine(behind + (delta > 0 ? lines : -lines), grid.Step));
}

double GridStepAsTyped(double step) {
  if (!std::isfinite(float(step))) return step;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, float(step));
  double typed = step;
  std::from_chars(text, written.ptr, typed);
  return typed;
}

bool UsableGridStep(double step) { return std::isfinite(step) && step >= kFinestGridStep; }
