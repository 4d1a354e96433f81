// The system millisecond tick the frame timing runs on: 32 bits, so it wraps
// after about 49.7 days and callers subtract ticks as unsigned numbers.
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds of CLOCK_MONOTONIC, truncated to 32 bits (or the injected source).
uint32_t GetTickCount32();

// Replaces the tick source (tests drive the frame clock with it); an empty
// function restores the monotonic clock.
void SetTickSource(std::function<uint32_t()> source);
