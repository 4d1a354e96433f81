// The sky square's follow rule: it stays put until the camera is more than 1.5
// units past it in the scrolling direction, then jumps 1.5 units ahead.
#pragma once

#include <cstdint>

constexpr float kSkyLead = 1.5f;

// Scrolling (ScrollDirection): which scroll button is held.
enum : int32_t { kScrollNone = 0, kScrollForward = 1, kScrollBack = 2 };

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection);

// The sky after any camera move since it last followed (a held button, a wheel
// notch, a key, a focus, a click on the overview). A step follows the rule above
// in the direction the camera moved (the held button's when it did not move). A
// jump, a move longer than the lead that leaves the camera past the lead, centres
// the sky on the camera: the rule would put only its edge in the view. Either way
// the camera ends within the lead of the sky, so the view has its backdrop in the
// first frame after the move.
void FollowCameraMove(float& skyY, float previousCameraY, float cameraY, int32_t scrollDirection);
