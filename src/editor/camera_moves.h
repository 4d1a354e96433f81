// Where the wheel, the keys and "Go to Y…" put the camera. Plain functions of the
// camera's Y and the level, so every move can be checked without a window.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "level/level.h"

constexpr float kWheelStep = 0.25f;      // world units per wheel notch
constexpr float kShiftWheelStep = 1.0f;  // ... with Shift held

enum class CameraKey { PageUp, PageDown, Home, End };

// The height of the level strip the view shows, in world units: a page.
float VisibleStripHeight();

// Going back stops at 0, as the scroll buttons do; NaN is taken as 0.
float ClampToLevelStart(float cameraY);

// Wheel notches away from the designer move forward (+Y).
float CameraAfterWheel(float cameraY, double notches, bool shift);

// Page Up / Page Down move a page forward / back; Home goes to the start, End to
// the farthest object (to the start when the level is empty).
float CameraAfterKey(CameraKey key, float cameraY, const Level& level);

// A Y typed by the designer: a number with a point or a comma, surrounding spaces
// allowed, kept within 0 .. LevelLength(level). Not a number: the message to show.
struct NotANumber {
  std::string message;
};
std::variant<float, NotANumber> CameraYFromText(const std::string& text, const Level& level);
