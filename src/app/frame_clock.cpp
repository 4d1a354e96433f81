#include "app/frame_clock.h"

#include "app/globals.h"
#include "platform/tick_clock.h"

int32_t FrameCount = 0;
uint32_t LastFpsTick = 0;
std::string FpsText;

std::optional<std::string> AdvanceFrameClock() {
  PreviousTick = CurrentTick;
  CurrentTick = GetTickCount32();
  const uint32_t frameDeltaMs = CurrentTick - PreviousTick;
  FrameDelta = static_cast<float>(frameDeltaMs / 1000.0);
  ++FrameCount;

  const uint32_t captionTime = GetTickCount32();
  // Elapsed time by unsigned subtraction: comparing LastFpsTick + 1000 with the
  // tick instead would freeze the caption for 49 days when that sum wraps.
  if (captionTime - LastFpsTick < kFpsPeriodMs) return std::nullopt;
  FpsText = std::to_string(FrameCount).substr(0, kFpsTextMax);
  FrameCount = 0;
  LastFpsTick = captionTime;
  return (kCaptionPrefix + FpsText).substr(0, kCaptionMax);
}
