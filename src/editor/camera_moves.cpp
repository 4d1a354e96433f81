#include "editor/camera_moves.h"

#include <algorithm>
#include <cmath>

#include "level/level_extent.h"
#include "platform/number_text.h"
#include "render/frame_types.h"

float VisibleStripHeight() {
  return float(2 * kCameraHeight * std::tan(kFieldOfViewDegrees / 2 * kDegToRad));
}

float ClampToLevelStart(float cameraY) { return cameraY > 0 ? cameraY : 0.0f; }

float CameraAfterWheel(float cameraY, double notches, bool shift) {
  const double step = shift ? kShiftWheelStep : kWheelStep;
  return ClampToLevelStart(float(cameraY + notches * step));
}

float CameraAfterKey(CameraKey key, float cameraY, const Level& level) {
  switch (key) {
    case CameraKey::PageUp:
      return ClampToLevelStart(cameraY + VisibleStripHeight());
    case CameraKey::PageDown:
      return ClampToLevelStart(cameraY - VisibleStripHeight());
    case CameraKey::Home:
      return kCameraStartY;
    case CameraKey::End:
      if (const auto farthest = FarthestObjectY(level)) return ClampToLevelStart(*farthest);
      return kCameraStartY;
  }
  return cameraY;
}

std::variant<float, NotANumber> CameraYFromText(const std::string& text, const Level& level) {
  const std::optional<double> value = ReadDecimal(text);
  if (!value)
    return NotANumber{"\"" + text + "\" — не число. Введите Y числом, например 250 или 12,5."};
  return float(std::clamp(*value, 0.0, double(LevelLength(level))));
}
