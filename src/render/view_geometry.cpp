/*
 * Converts between device pixels and the level plane under a camera looking straight down.
 * WorldPerPixel is the common scale: the visible rectangle, the point under a pixel, the sideways
 * reach, the mark test and the row range all multiply by it. FieldOfViewDegrees works from the
 * same half-field tangent, so a projection set from it agrees with them. No state is kept between
 * calls.
 */
#include "render/view_geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// How far past the visible strip an object's centre may lie and still be drawn:
// sprites are seldom larger than half a unit.
constexpr double kRowReach = 0.25;

double TanHalfDefaultField() { return std::tan(kFieldOfViewDegrees / 2 * kDegToRad); }

// A Y truncated toward zero, kept within one row of the row table; NaN gives none.
std::optional<int32_t> RowAt(double y) {
  // Clamping would let NaN through, and casting it to an integer is undefined.
  if (std::isnan(y)) return std::nullopt;
  // Clamped before the cast, which is undefined for a double outside int32_t's range.
  return static_cast<int32_t>(std::clamp(std::trunc(y), -1.0, double(kRowCount)));
}
}  // namespace

double WorldPerPixel(float cameraHeight, double pixelRatio) {
  return 2 * double(cameraHeight) * TanHalfDefaultField() / (kViewPanelHeight * pixelRatio);
}

double WorldPerPixel(const FrameView& view) {
  return WorldPerPixel(view.Camera.Height, view.PixelRatio);
}

double LevelHalfWidth() { return kViewPanelWidth / 2.0 * WorldPerPixel(kCameraHeight); }

double CameraXReach(float cameraHeight, int viewWidth, double pixelRatio) {
  return std::max(LevelHalfWidth(), viewWidth / 2.0 * WorldPerPixel(cameraHeight, pixelRatio));
}

double FieldOfViewDegrees(int viewHeight, double pixelRatio) {
  const double scale = viewHeight / (kViewPanelHeight * pixelRatio);
  // The default view keeps exactly the field it always had.
  if (scale == 1) return kFieldOfViewDegrees;
  // The tangent scales, not the angle: twice the default height gives 2·atan(0.414 · 2), about
  // 79°.
  return 2 * std::atan(TanHalfDefaultField() * scale) / kDegToRad;
}

WorldRect VisibleWorldRect(const TCamera& camera, int viewWidth, int viewHeight,
                           double pixelRatio) {
  const double pixel = WorldPerPixel(camera.Height, pixelRatio);
  const double halfWidth = viewWidth * pixel / 2, halfHeight = viewHeight * pixel / 2;
  return {camera.CameraX - halfWidth, camera.CameraX + halfWidth, camera.CameraY - halfHeight,
          camera.CameraY + halfHeight};
}

WorldRect VisibleWorldRect(const FrameView& view) {
  return VisibleWorldRect(view.Camera, view.ViewWidth, view.ViewHeight, view.PixelRatio);
}

double VisibleHeight(const FrameView& view) { return view.ViewHeight * WorldPerPixel(view); }

TPoint2f PlanePointAtPixel(const FrameView& view, int x, int y) {
  const double pixel = WorldPerPixel(view);
  const int row = view.ViewHeight - 1 - y;  // the context's rows run up
  return {float(view.Camera.CameraX + (x - view.ViewWidth / 2.0) * pixel),
          float(view.Camera.CameraY + (row - view.ViewHeight / 2.0) * pixel)};
}

double ClipPlaneScale(float cameraHeight) {
  return cameraHeight > kFixedClipPlanesUpTo ? double(cameraHeight) / kFixedClipPlanesUpTo : 1.0;
}

bool DrawsObjectsAsMarks(const FrameView& view) {
  return WorldPerPixel(view) * kMarkRowPixels > 1.0;
}

RowRange VisibleRows(const FrameView& view) {
  // At actual size on the default view this is 0.746 + 0.25, raised to 1, so CameraY 5.3 gives
  // rows 4 to 6.
  const double reach = std::max(1.0, VisibleHeight(view) / 2 + kRowReach);
  const auto first = RowAt(double(view.Camera.CameraY) - reach);
  const auto last = RowAt(double(view.Camera.CameraY) + reach);
  if (!first || !last) return {};
  // Truncation takes -0.5 to row 0 as well, so CameraY 0.5 would give only rows 0 and 1; the
  // minimum makes it 0 to 2.
  const RowRange rows{*first, std::max(*last, *first + kVisibleRows - 1)};
  if (rows.Last < 0 || rows.First >= kRowCount) return {};
  return {std::max(rows.First, 0), std::min(rows.Last, kRowCount - 1)};
}
