// The pointer as the devices read it when a frame asks for it ahead.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/x11_input.h"

namespace {

// Moves the real pointer on the shared display, and waits until the server has.
class PointerMover {
 public:
  PointerMover() : xcb_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data->root;
  }
  ~PointerMover() { xcb_disconnect(xcb_); }
  void MoveTo(int16_t x, int16_t y) {
    xcb_warp_pointer(xcb_, XCB_NONE, root_, 0, 0, 0, 0, x, y);
    std::free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
  }

 private:
  xcb_connection_t* xcb_;
  xcb_window_t root_ = 0;
};

TMouseState2 ReadMouse(InputDevices& input) {
  TMouseState2 state;
  EXPECT_EQ(ReadDeviceState(*input.MouseDevice, sizeof state, &state), kInputOk);
  return state;
}

// Which of two moves a question asked between them sees depends on when the
// server reads it, so the test holds what every order must give: reads that
// add up to the whole way, and the present place once nothing is asked.
TEST(InputAhead, ReadsAskedAheadAddUpToThePointersWay) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
  InputDevices input;
  ASSERT_GE(CreateKeyboard(input), 0);
  ASSERT_GE(CreateMouse(input), 0);
  PointerMover pointer;
  pointer.MoveTo(100, 100);
  ReadMouse(input);  // the first read only sets where the deltas start

  struct Step {
    int asks;  // questions before the move
    int16_t x, y;
  };
  const Step steps[] = {{1, 130, 90}, {0, 200, 200}, {2, 210, 190}, {1, 5, 7}};
  int wayX = 0, wayY = 0;
  for (const Step& step : steps) {
    for (int i = 0; i < step.asks; ++i) AskInputStatesAhead(input);
    pointer.MoveTo(step.x, step.y);
    const TMouseState2 state = ReadMouse(input);
    wayX += state.lX;
    wayY += state.lY;
  }
  const TMouseState2 present = ReadMouse(input);  // nothing asked: after the last move
  EXPECT_EQ(wayX + present.lX, 5 - 100);
  EXPECT_EQ(wayY + present.lY, 7 - 100);
  pointer.MoveTo(50, 60);
  const TMouseState2 plain = ReadMouse(input);
  EXPECT_EQ(plain.lX, 45);
  EXPECT_EQ(plain.lY, 53);

  uint8_t keys[kKeyboardStateSize];
  AskInputStatesAhead(input);
  EXPECT_EQ(ReadDeviceState(*input.KeyboardDevice, sizeof keys, keys), kInputOk);
  EXPECT_EQ(keys[kKeyEscape], 0);
  ReleaseInputDevices(input);
}

}  // namespace
