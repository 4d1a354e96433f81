// Where the wheel, the keys and "Go to Y…" put the camera. Plain functions of the
// camera's Y and the level, so every move can be checked without a window.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "level/level.h"
#include "render/frame_types.h"

constexpr float kWheelStep = 0.25f;      // world units per wheel notch
constexpr float kShiftWheelStep = 1.0f;  // ... with Shift held

enum class CameraKey { PageUp, PageDown, Home, End };

// Going back stops at 0, as the scroll buttons do; NaN is taken as 0.
float ClampToLevelStart(float cameraY);

// Wheel notches away from the designer move forward (+Y).
float CameraAfterWheel(float cameraY, double notches, bool shift);

// Page Up / Page Down move a page (the height of the strip the view shows,
// render/view_geometry.h) forward / back; Home goes to the start, End to the
// farthest object (to the start when the level is empty).
float CameraAfterKey(CameraKey key, float cameraY, float pageHeight, const Level& level);

// Zoom moves the camera's height in steps of √2, from kLowestCameraHeight to
// kHighestCameraHeight (render/view_geometry.h); a height on a step stays exactly
// on it, so zooming in and out again comes back to actual size exactly.
// `steps` zooms in (the camera lower) when positive; fractions of a step (a fine
// wheel) add up. A height that is no number is taken as actual size.
float CameraHeightAfterZoom(float height, double steps);
// The camera's X kept within CameraXReach for a camera at `height` over `view`;
// NaN is taken as 0.
float ClampCameraX(float x, const FrameView& view, float height);
// The camera once its height changes from view.Camera.Height to newHeight, moved
// so that the level point under view pixel (x, y) (device pixels from the top
// left) stays under it. As every move, the camera stops at the level's start, and
// sideways at ClampCameraX; there the point drifts.
TCamera CameraKeepingPixel(const FrameView& view, float newHeight, int x, int y);
// The camera focused on a level point: its Y goes to the point's; its X stays
// while the point is in view across, else it goes to the point's (clamped). A
// coordinate that is no number leaves the camera's as it is.
TCamera CameraFocusedOn(const FrameView& view, TPoint2f point);

// View > Fit Level: the camera over the middle line (X 0) at the height where the
// view's height spans a level levelLength long and a margin (kFitLevelMargin of
// it, half at each end), over its middle. Kept within the zoom's range; a view
// with no height leaves the camera as it is.
constexpr double kFitLevelMargin = 0.04;
TCamera CameraFittingLevel(const FrameView& view, float levelLength);

// A Y typed by the designer: a number with a point or a comma, surrounding spaces
// allowed, kept within 0 .. LevelLength(level). Not a number: the message to show.
struct NotANumber {
  std::string message;
};
std::variant<float, NotANumber> CameraYFromText(const std::string& text, const Level& level);
