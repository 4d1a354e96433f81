/*
 * Pure arithmetic on the camera: the functions here take the present position or height and return
 * a new one, leaving it to the caller to apply it. Zoom is reckoned on a logarithmic scale of
 * steps and turned back into a height, which CameraKeepingPixel can then take as its newHeight.
 * ClampToLevelStart and ClampCameraX are the shared limits for Y and X.
 */
#include "editor/camera_moves.h"

#include <algorithm>
#include <cmath>

#include "level/level_extent.h"
#include "platform/number_text.h"
#include "render/view_geometry.h"

// NaN fails the comparison and so becomes 0; std::max(cameraY, 0.0f) would let it through.
float ClampToLevelStart(float cameraY) { return cameraY > 0 ? cameraY : 0.0f; }

float CameraAfterWheel(float cameraY, double notches, bool shift) {
  const double step = shift ? kShiftWheelStep : kWheelStep;
  return ClampToLevelStart(float(cameraY + notches * step));
}

float CameraAfterKey(CameraKey key, float cameraY, float pageHeight, const Level& level) {
  switch (key) {
    case CameraKey::PageUp:
      return ClampToLevelStart(cameraY + pageHeight);
    case CameraKey::PageDown:
      return ClampToLevelStart(cameraY - pageHeight);
    case CameraKey::Home:
      return kCameraStartY;
    case CameraKey::End:
      if (const auto farthest = FarthestObjectY(level)) return ClampToLevelStart(*farthest);
      return kCameraStartY;
  }
  return cameraY;
}

namespace {
// Zoom steps from actual size: the height is kCameraHeight · √2^-step.
constexpr double kStepsPerDoubling = 2;
// Closer than this to a whole step counts as on it (float heights round).
constexpr double kOnStep = 1e-3;

double ZoomStepOf(float height) {
  // Half of kCameraHeight gives -2 · log2(0.5) = 2 steps; heights above kCameraHeight give
  // negative steps.
  return -kStepsPerDoubling * std::log2(double(height) / kCameraHeight);
}
}  // namespace

float CameraHeightAfterZoom(float height, double steps) {
  // Zero, negative or non-finite heights have no usable logarithm, so they start from step 0.
  const double from = std::isfinite(height) && height > 0 ? ZoomStepOf(height) : 0.0;
  double step = from + steps;
  if (std::abs(step - std::round(step)) < kOnStep) step = std::round(step);
  // Steps fall as the height rises, so the highest camera gives the lower bound.
  step = std::clamp(step, ZoomStepOf(kHighestCameraHeight), ZoomStepOf(kLowestCameraHeight));
  // Infinite steps were clamped above; NaN passes through the clamp and is caught here.
  if (!std::isfinite(step)) step = 0;
  return float(kCameraHeight * std::exp2(-step / kStepsPerDoubling));
}

float ClampCameraX(float x, const FrameView& view, float height) {
  if (std::isnan(x)) return 0;
  const double reach = CameraXReach(height, view.ViewWidth, view.PixelRatio);
  return float(std::clamp(double(x), -reach, reach));
}

TCamera CameraKeepingPixel(const FrameView& view, float newHeight, int x, int y) {
  // Pixels from the view's middle, right and up, as the readout unprojects a pixel.
  const double right = x - view.ViewWidth / 2.0;
  // Rows count down from the top: in a view 600 high, y = 0 gives 299 and y = 599 gives -300.
  const double up = (view.ViewHeight - 1 - y) - view.ViewHeight / 2.0;
  // Positive when zooming in, which moves the camera towards the pixel: 100 pixels right, going
  // from 0.02 to 0.01 units each, moves X by 1.
  const double shrink = WorldPerPixel(view) - WorldPerPixel(newHeight, view.PixelRatio);
  TCamera camera = view.Camera;
  camera.CameraX = ClampCameraX(float(camera.CameraX + right * shrink), view, newHeight);
  camera.CameraY = ClampToLevelStart(float(camera.CameraY + up * shrink));
  camera.Height = newHeight;
  return camera;
}

TCamera CameraFocusedOn(const FrameView& view, TPoint2f point) {
  const WorldRect seen = VisibleWorldRect(view);
  TCamera camera = view.Camera;
  // Negated so that NaN bounds count as out of view.
  if (std::isfinite(point.x) && !(point.x >= seen.Left && point.x <= seen.Right))
    camera.CameraX = ClampCameraX(point.x, view, camera.Height);
  if (std::isfinite(point.y)) camera.CameraY = point.y;  // a broken record moves nothing
  return camera;
}

TCamera CameraFittingLevel(const FrameView& view, float levelLength) {
  TCamera camera = view.Camera;
  if (view.ViewHeight <= 0 || !(levelLength > 0) || !std::isfinite(levelLength)) return camera;
  // The world a device pixel spans grows in proportion to the height.
  const double perUnitHeight = WorldPerPixel(1.0f, view.PixelRatio);
  // A length of 100 gives a height that spans 104, leaving 2 at each end.
  const double height = levelLength * (1 + kFitLevelMargin) / (view.ViewHeight * perUnitHeight);
  camera.Height =
      float(std::clamp(height, double(kLowestCameraHeight), double(kHighestCameraHeight)));
  camera.CameraX = 0;
  camera.CameraY = levelLength / 2;
  return camera;
}

std::variant<float, NotANumber> CameraYFromText(const std::string& text, const Level& level) {
  const std::optional<double> value = ReadDecimal(text);
  if (!value)
    return NotANumber{"\"" + text + "\" — не число. Введите Y числом, например 250 или 12,5."};
  return float(std::clamp(*value, 0.0, double(LevelLength(level))));
}
