/*
 * Moves the sky's Y in place: FollowCameraMove settles a jump itself, else picks a direction for
 * FollowCamera's rule.
 */
#include "level/sky_follow.h"

#include <cmath>

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection) {
  // Camera at 11.6, sky at 10: the gap of 1.6 exceeds the lead, so the sky goes to 13.1.
  if (cameraY - skyY > kSkyLead && scrollDirection == kScrollForward) skyY = cameraY + kSkyLead;
  if (skyY - cameraY > kSkyLead && scrollDirection == kScrollBack) skyY = cameraY - kSkyLead;
}

void FollowCameraMove(float& skyY, float previousCameraY, float cameraY, int32_t scrollDirection) {
  if (std::abs(cameraY - previousCameraY) > kSkyLead && std::abs(cameraY - skyY) > kSkyLead) {
    skyY = cameraY;
    return;
  }
  int32_t direction = scrollDirection;
  if (cameraY > previousCameraY) direction = kScrollForward;
  if (cameraY < previousCameraY) direction = kScrollBack;
  FollowCamera(skyY, cameraY, direction);
}
