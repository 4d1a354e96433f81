// The sky square's follow rule: it stays put until the camera is more than 1.5
// units past it in the scrolling direction, then jumps 1.5 units ahead.
#pragma once

#include <cstdint>

constexpr float kSkyLead = 1.5f;

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection);
