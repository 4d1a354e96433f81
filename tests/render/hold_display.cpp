#include "hold_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

void HoldDisplay() {
  constexpr int kAttempts = 50;
  constexpr useconds_t kPauseUs = 100000;  // five seconds in all
  for (int i = 0; i < kAttempts; ++i) {
    if (XOpenDisplay(nullptr) != nullptr) return;  // never closed: held to the end
    usleep(kPauseUs);
  }
}
