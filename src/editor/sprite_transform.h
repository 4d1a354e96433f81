// The frame drawn around chosen sprites and what dragging its handles does to
// them: a corner scales sizes and positions about the frame's centre, the
// rotate handle turns angles and positions about it. Plain C++ (no Qt, no GL):
// the select tool applies these to the level while the drag goes on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "level/sprites.h"
#include "level/vector_math.h"
#include "render/frame_types.h"

// Handle sizes on screen, in device pixels (the square's side: kHandleSidePx).
constexpr float kHandleReachPx = 6.0f;       // how far from a handle a press still takes it
constexpr float kRotateHandleOffsetPx = 24;  // the rotate handle above the frame's top edge
constexpr float kSmallestFramePx = 2 * kHandleSidePx;  // a smaller frame gets no handles
// With Shift the turn goes in steps of this many degrees.
constexpr double kRotateSnapDegrees = 15.0;
// A corner dragged through the centre stops here: sizes stay positive.
constexpr double kSmallestScale = 0.01;

struct WorldPoint {
  double x = 0, y = 0;
};

// The frame as drawn: four corners counter-clockwise from the lower left (an
// axis-aligned box at rest, turned or scaled with the drag), its centre, and
// where the rotate handle sits (above the top edge's middle).
struct HandleFrame {
  std::array<WorldPoint, 4> corners;
  WorldPoint centre;
  WorldPoint rotateHandle;
};

enum class FrameHandle { None, LowerLeft, LowerRight, UpperRight, UpperLeft, Rotate };

// The box round the drawn quads (each turned by its angle) of `numbers`, with
// the rotate handle `worldPerPixel` world units a pixel; none for no sprites.
std::optional<HandleFrame> FrameAround(const T_XObject_System& sprites,
                                       const std::vector<int32_t>& numbers, double worldPerPixel);

// The handle within reach of `at`, the rotate handle and then the corners first.
FrameHandle HandleAt(const HandleFrame& frame, WorldPoint at, double worldPerPixel);

// One drag's change: a uniform scale and a turn (degrees, counter-clockwise),
// both about `centre`.
struct SpriteTransform {
  WorldPoint centre;
  double scale = 1;
  double degrees = 0;
};

// The scale a corner grabbed at `grab` gives with the pointer at `at`: the
// pointer's distance along the line from the centre through the grab point,
// over the grab's; never below kSmallestScale.
double ScaleForCorner(WorldPoint centre, WorldPoint grab, WorldPoint at);
// The turn from the grab to the pointer about the centre, in (-180, 180]
// degrees; snapped to the nearest kRotateSnapDegrees step with `snap`.
double TurnForRotate(WorldPoint centre, WorldPoint grab, WorldPoint at, bool snap);

// The sprite after the transform: its place moved about the centre, its width
// and height scaled, its angle turned (kept in [0, 360)). Each value worked in
// double and rounded once to float; a zero is +0. Nothing else changes.
TXObject Transformed(const TXObject& sprite, const SpriteTransform& transform);
// The frame after the transform (its handle drawn as far above the top edge).
HandleFrame Transformed(const HandleFrame& frame, const SpriteTransform& transform,
                        double worldPerPixel);
