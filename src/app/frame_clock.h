// Frame timing: the time since the previous frame and the once-a-second frame
// count shown in the window caption. Pure: the tick comes from GetTickCount32.
#pragma once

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
