#include "editor/camera_moves.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "level/level_extent.h"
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

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A value too large for a double is as far as can be in its sign's direction; one
// too small is 0.
double OutOfRangeValue(const std::string& number) {
  const auto e = number.find_first_of("eE");
  if (e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-') return 0;
  return number.front() == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
}

}  // namespace

std::variant<float, NotANumber> CameraYFromText(const std::string& text, const Level& level) {
  std::string number = Trimmed(text);
  std::replace(number.begin(), number.end(), ',', '.');
  if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.erase(0, 1);
  double value = 0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  const bool whole = !number.empty() && stop == end;
  // "inf" and "nan" read as numbers; to the designer they are not.
  const bool digits = number.find_first_of("0123456789") != std::string::npos &&
                      number.find_first_of("iInN") == std::string::npos;
  if (!whole || !digits || (error != std::errc() && error != std::errc::result_out_of_range))
    return NotANumber{"\"" + text + "\" — не число. Введите Y числом, например 250 или 12,5."};
  if (error == std::errc::result_out_of_range) value = OutOfRangeValue(number);
  return float(std::clamp(value, 0.0, double(LevelLength(level))));
}
