/*
 * Measures the time between frames, counts frames for the caption and paces them.
 * AdvanceFrameClock counts one frame per call and ends in CloseFpsPeriod, which can also be called
 * without a frame; both work on the counter in app.Fps. FramePacer stands apart, using the clock
 * readings it is given.
 */
#include "app/frame_clock.h"

#include <cmath>

#include "platform/tick_clock.h"

std::optional<std::string> AdvanceFrameClock(AppState& app) {
  app.PreviousTick = app.CurrentTick;
  app.CurrentTick = GetTickCount32();
  const uint32_t frameDeltaMs = app.CurrentTick - app.PreviousTick;
  app.FrameDelta = static_cast<float>(frameDeltaMs / 1000.0);
  FpsCounter& fps = app.Fps;
  ++fps.FrameCount;
  return CloseFpsPeriod(app);
}

std::optional<std::string> CloseFpsPeriod(AppState& app) {
  FpsCounter& fps = app.Fps;
  const uint32_t captionTime = GetTickCount32();
  // Elapsed time by unsigned subtraction: comparing LastFpsTick + 1000 with the
  // tick instead would freeze the caption for 49 days when that sum wraps.
  if (captionTime - fps.LastFpsTick < kFpsPeriodMs) return std::nullopt;
  fps.FpsText = std::to_string(fps.FrameCount).substr(0, kFpsTextMax);
  fps.FrameCount = 0;
  fps.LastFpsTick = captionTime;
  return (kCaptionPrefix + fps.FpsText).substr(0, kCaptionMax);
}

uint32_t MsUntilFpsPeriodEnds(const AppState& app) {
  const uint32_t elapsed = GetTickCount32() - app.Fps.LastFpsTick;
  return elapsed < kFpsPeriodMs ? kFpsPeriodMs - elapsed : 0;
}

FramePacer::FramePacer(double refreshHz) {
  const double hz = std::isfinite(refreshHz) && refreshHz > 0 ? refreshHz : kUnknownRefreshHz;
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

std::chrono::milliseconds FramePacer::NextWait(Clock::time_point now) {
  due_ += period_;
  if (due_ <= now) {
    // At 60 Hz with due_ now at 16.7 ms: a frame done at 20 ms leaves the grid alone and the next
    // starts 3.3 ms late; at 40 ms, over a period behind, the grid restarts from 40.
    if (now - due_ > period_) due_ = now;
    return std::chrono::milliseconds(0);
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(due_ - now);
}
