#include "level/sky_follow.h"

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection) {
  if (cameraY - skyY > kSkyLead && scrollDirection == kScrollForward) skyY = cameraY + kSkyLead;
  if (skyY - cameraY > kSkyLead && scrollDirection == kScrollBack) skyY = cameraY - kSkyLead;
}

int32_t SkyFollowDirection(float previousCameraY, float cameraY, int32_t scrollDirection) {
  if (cameraY > previousCameraY) return kScrollForward;
  if (cameraY < previousCameraY) return kScrollBack;
  return scrollDirection;
}
