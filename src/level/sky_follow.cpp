#include "level/sky_follow.h"

void FollowCamera(float& skyY, float cameraY, int32_t scrollDirection) {
  if (cameraY - skyY > kSkyLead && scrollDirection == 1) skyY = cameraY + kSkyLead;
  if (skyY - cameraY > kSkyLead && scrollDirection == 2) skyY = cameraY - kSkyLead;
}
