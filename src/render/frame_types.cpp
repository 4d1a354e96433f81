#include "render/frame_types.h"

#include <climits>

int32_t CameraRow(const TCamera& camera) {
  // A focus may put the camera anywhere a map file put an object; keep the
  // conversion defined (NaN gives no row at all).
  const float v = camera.CameraY - 1.0f;
  if (!(v > -2147483520.0f)) return -1;
  if (v >= 2147483520.0f) return INT32_MAX;
  return static_cast<int32_t>(v);
}
