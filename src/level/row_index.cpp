/*
 * Clamps before converting, since casting NaN or an out-of-range float is undefined.
 */
#include "level/row_index.h"

int32_t RowOfY(float y) {
  if (std::isnan(y)) return 0;
  if (y >= static_cast<float>(kRowCount)) return kRowCount - 1;
  if (y <= -1.0f) return 0;
  return static_cast<int32_t>(y);  // truncation: (-1, 1) gives 0
}
