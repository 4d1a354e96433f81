// The sky square's follow rule: it stays put until the camera is more than 1.5
// units past it in the scrolling direction, then jumps 1.5 units ahead.
#pragma once

#include <cstdint>

constexpr float kSkyLead = 1.5f;

// Scrolling (ScrollDirection): which scroll button is held.
enum : int32_t { kScrollNone = 0, kScrollForward = 1, kScrollBack = 2 };

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection);

// The direction the sky follows in: that of the camera's move since the sky last
// followed it when it moved (a wheel notch, a key, a focus or a jump across the
// level), else the held scroll button's. With the rule above this keeps the
// camera within the lead of the sky after any move, so the view always has a
// backdrop.
int32_t SkyFollowDirection(float previousCameraY, float cameraY, int32_t scrollDirection);
