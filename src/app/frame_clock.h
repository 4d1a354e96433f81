// Frame timing: the time since the previous frame and the once-a-second frame
// count shown in the window caption. Pure: the tick comes from GetTickCount32.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/app_state.h"

inline constexpr const char* kCaptionPrefix = "Tarvelon FPS  ";
constexpr size_t kFpsTextMax = 10;  // characters of the count
constexpr size_t kCaptionMax = 45;  // characters of the whole caption
constexpr uint32_t kFpsPeriodMs = 1000;

// PreviousTick := CurrentTick, CurrentTick := now, FrameDelta := the difference in
// seconds (unsigned, so a wrap of the tick still gives the small difference);
// counts the frame and returns the new caption when a second has passed.
std::optional<std::string> AdvanceFrameClock(AppState& app);
// Without a frame: the new caption when a second has passed since the last one,
// so a resting editor's count falls to the frames it really drew. Nullopt before.
std::optional<std::string> CloseFpsPeriod(AppState& app);
// Milliseconds until the caption's second ends (0 when it has).
uint32_t MsUntilFpsPeriodEnds(const AppState& app);

// Paced frames: due times on a fixed grid of one display period, so frames come at
// the display's rate on average although a timer waits whole milliseconds. Pure:
// the caller passes the clock's readings.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kUnknownRefreshHz = 60;

  // The period of a display refreshing refreshHz times a second (60 when the rate
  // is unknown: zero, negative or not a number).
  explicit FramePacer(double refreshHz);
  Clock::duration Period() const { return period_; }
  // Frames (re)start: the first one is due at once.
  void Restart(Clock::time_point now) { due_ = now; }
  // After a frame: the time to wait for the next one, rounded down to whole
  // milliseconds (a timer firing early only shortens one wait; the grid keeps the
  // rate). A frame more than a period late drops the missed due times instead of
  // running them back to back.
  std::chrono::milliseconds NextWait(Clock::time_point now);

 private:
  Clock::duration period_;
  Clock::time_point due_;
};
