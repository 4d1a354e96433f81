#include "app/frame_schedule.h"

#include <algorithm>

NextFrame DecideNextFrame(WindowShown shown, const FrameCauses& causes,
                          std::chrono::milliseconds pacedWait,
                          std::chrono::steady_clock::duration sinceFrame) {
  using std::chrono::milliseconds;
  if (shown == WindowShown::Minimised) return {};
  if (!causes.asked && !causes.scrolling && !causes.moving) return {};
  if (shown == WindowShown::Active) return {false, pacedWait};
  // Behind another window: whatever the display's rate, no sooner than one
  // background period after the last frame began (ceil: never a little early).
  const milliseconds untilPeriodEnds =
      std::chrono::ceil<milliseconds>(kBackgroundPeriod - sinceFrame);
  return {false, std::max({pacedWait, untilPeriodEnds, milliseconds(0)})};
}
