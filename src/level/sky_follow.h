// The sky square's follow rule: it stays put until the camera is more than 1.5
// units past it in the scrolling direction, then jumps 1.5 units ahead.
#pragma once

#include <cstdint>

constexpr float kSkyLead = 1.5f;

// Scrolling (ScrollDirection): which scroll button is held.
enum : int32_t { kScrollNone = 0, kScrollForward = 1, kScrollBack = 2 };

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection);
