/*
 * Hands out a 32-bit millisecond tick: GetTickCount32 calls the injected function when one is set
 * and otherwise reads the monotonic clock.
 */
#include "platform/tick_clock.h"

#include <time.h>

#include <utility>

namespace {

// Built on first use, so a source can be set even during static initialisation.
std::function<uint32_t()>& InjectedSource() {
  static std::function<uint32_t()> source;
  return source;
}

uint32_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);  // modulo 2^32 by design
}

}  // namespace

uint32_t GetTickCount32() {
  const auto& source = InjectedSource();
  return source ? source() : MonotonicMilliseconds();
}

void SetTickSource(std::function<uint32_t()> source) { InjectedSource() = std::move(source); }
