// Whether the frame loop draws again, and when: a frame runs only when the picture
// would change, at the display's rate while the window is active, at most
// kBackgroundFps a second behind other windows and never while minimised. Pure:
// the loop passes what it saw, so the decision is tested without a display.
#pragma once

#include <chrono>

// How the window is shown.
enum class WindowShown {
  Active,      // the window has the focus
  Background,  // shown, while another window has the focus
  Minimised,
};

// What could change the picture after a frame.
struct FrameCauses {
  bool asked = false;      // an event since the frame began: the pointer, a key, an edit, an expose
  bool scrolling = false;  // a scroll button is held: the camera moves every frame
  bool moving = false;     // Animate is on and a drawn sprite spins or drifts
};

// Behind other windows a moving level still shows, at a rate that keeps a
// software-rendered frame of the sample level under a tenth of a core.
inline constexpr int kBackgroundFps = 5;
inline constexpr std::chrono::milliseconds kBackgroundPeriod{1000 / kBackgroundFps};

// The loop's next step: draw after `wait`, or rest until something asks.
struct NextFrame {
  bool rests = true;
  std::chrono::milliseconds wait{0};
  friend bool operator==(const NextFrame&, const NextFrame&) = default;
};

// pacedWait: the wait the display's rate gives (0 when frames are unpaced);
// sinceFrame: the time since the last frame began.
NextFrame DecideNextFrame(WindowShown shown, const FrameCauses& causes,
                          std::chrono::milliseconds pacedWait,
                          std::chrono::steady_clock::duration sinceFrame);
