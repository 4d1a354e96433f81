#include "editor/grid_snap.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFinestGridStep = 0.001f;
}  // namespace

float SnapToGrid(float value, float step) { return std::round(value / step) * step; }

TPoint3f Snapped(const GridSnap& grid, const TPoint3f& point) {
  if (!grid.On) return point;
  return {SnapToGrid(point.x, grid.Step), SnapToGrid(point.y, grid.Step), point.z};
}

float GridNudge(const GridSnap& grid, float value, float delta) {
  if (!grid.On || delta == 0) return delta;
  const float lines = std::max(1.0f, std::round(std::abs(delta) / grid.Step));
  // An object between lines counts from the line behind it, so the first press
  // lands on the next line ahead rather than skipping it.
  const double at = double(value) / grid.Step;
  const double behind = delta > 0 ? std::floor(at + 1e-4) : std::ceil(at - 1e-4);
  const double target = (behind + (delta > 0 ? lines : -lines)) * grid.Step;
  return float(target - value);
}

bool UsableGridStep(float step) { return std::isfinite(step) && step >= kFinestGridStep; }
