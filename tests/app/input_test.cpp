#include "app/input.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/x11_input.h"

namespace {

struct ScrollCase {
  const char* name;
  int32_t direction;
  float startY;
  float frameDelta;
  int frames;
  float endY;
  float tolerance;  // 0: exactly
};

class ScrollTest : public testing::TestWithParam<ScrollCase> {};

// The camera travels frames * frameDelta units: 120 frames of 1/60 s and 7 frames of 2/7 s both
// cover 2 units, from 0.75 to 2.75, so the speed does not depend on the frame rate.
TEST_P(ScrollTest, MovesOneUnitPerSecondAndStopsAtZeroGoingBack) {
  const ScrollCase& c = GetParam();
  AppState app;
  app.Camera.CameraY = c.startY;
  app.ScrollDirection = c.direction;
  app.FrameDelta = c.frameDelta;
  for (int i = 0; i < c.frames; ++i) ProcessInput(app, true, {});
  // Forward runs add up float rounding and need a tolerance. Going back ends on a clamped zero, so
  // it must match exactly: from 0.3 the camera arrives after about 18 of the 60 frames and stays
  // there, and from -4 one step of 0.001 is enough.
  if (c.tolerance == 0)
    EXPECT_EQ(app.Camera.CameraY, c.endY);
  else
    EXPECT_NEAR(app.Camera.CameraY, c.endY, c.tolerance);
  EXPECT_EQ(app.Camera.CameraX, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ScrollTest,
    testing::Values(
        ScrollCase{"ForwardTwoSecondsAt60", kScrollForward, 0.75f, 1 / 60.0f, 120, 2.75f, 1e-4f},
        ScrollCase{"ForwardTwoSecondsAt7", kScrollForward, 0.75f, 2 / 7.0f, 7, 2.75f, 1e-5f},
        ScrollCase{"BackFromPointThreeForOneSecond", kScrollBack, 0.3f, 1 / 60.0f, 60, 0.0f, 0},
        ScrollCase{"BackFromBelowZeroSnapsToZero", kScrollBack, -4.0f, 0.001f, 1, 0.0f, 0},
        ScrollCase{"NoButtonKeepsPosition", kScrollNone, 5.5f, 1.0f, 3, 5.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames of polls: Escape down or up, with the main window or one of the editor's
// own boxes or menus having the keys.
struct EscapeCase {
  const char* name;
  const char* frames;  // per frame: 'd' / 'u' with the main window, 'D' / 'U' with a box open
  const char* closes;  // per frame: '1' where that frame closes the editor
};

class EscapeKeyTest : public testing::TestWithParam<EscapeCase> {};

// One EscapeKey lives through the whole string, because each answer depends on earlier frames. A
// new one is armed, so "dd" closes at once. A frame with a box open disarms it until the key is
// seen up in the main window: "uUdd" gives 0000, but "uUud" gives 0001.
TEST_P(EscapeKeyTest, ClosesOnAPressThatBeganInTheMainWindow) {
  const EscapeCase& c = GetParam();
  EscapeKey escape;
  std::string closes;
  for (const char* f = c.frames; *f; ++f) {
    const bool down = *f == 'd' || *f == 'D';
    const bool mainWindowHasKeys = *f == 'd' || *f == 'u';
    closes += escape.Closes(down, mainWindowHasKeys) ? '1' : '0';
  }
  EXPECT_EQ(closes, c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, EscapeKeyTest,
    testing::Values(EscapeCase{"HeldFromTheStart", "dd", "10"},
                    EscapeCase{"PressAfterIdleFrames", "uud", "001"},
                    EscapeCase{"RefusedCloseIsNotAskedAgainWhileHeld", "uddd", "0100"},
                    EscapeCase{"SecondPressAsksAgain", "udud", "0101"},
                    // The box closes on the press; the next frame still finds the key down.
                    EscapeCase{"AnswerToABoxStaysTheBoxs", "uUdd", "0000"},
                    EscapeCase{"HeldInABoxThenInTheWindow", "UDDdd", "00000"},
                    EscapeCase{"NextPressAfterTheBox", "UUdud", "00001"},
                    EscapeCase{"DisarmedByAMenu", "uUud", "0001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapeKey, DisarmedByAnErrorBoxUntilSeenUp) {
  EscapeKey escape;
  escape.Disarm();
  EXPECT_FALSE(escape.Closes(true, true));
  EXPECT_FALSE(escape.Closes(false, true));
  EXPECT_TRUE(escape.Closes(true, true));
}

// The real keyboard on this process's own display connection, in the devices of
// one application.
class KeyboardDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    ASSERT_GE(CreateKeyboard(input_), 0);
    ASSERT_GE(CreateMouse(input_), 0);
  }
  void TearDown() override { ReleaseInputDevices(input_); }
  AppState app_;
  InputDevices& input_ = app_.Input;
};

TEST_F(KeyboardDeviceTest, AFailedReadReacquiresForTheNextFrame) {
  input_.KeyboardDevice->Unacquire();
  uint8_t keys[kKeyboardStateSize];
  keys[kKeyEscape] = kKeyDownBit;
  EXPECT_EQ(ReadDeviceState(*input_.KeyboardDevice, sizeof keys, keys), kInputNotAcquired);
  EXPECT_EQ(keys[kKeyEscape], 0) << "a failed read leaves the state zeroed";
  EXPECT_TRUE(input_.KeyboardDevice->Acquired());
  EXPECT_EQ(ReadDeviceState(*input_.KeyboardDevice, sizeof keys, keys), kInputOk);
}

TEST_F(KeyboardDeviceTest, NoKeyHeldMeansNoClose) {
  int closes = 0;
  EXPECT_FALSE(ProcessInput(app_, true, [&closes] { ++closes; }));
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(EscapeHeldNow(input_));
}

TEST_F(KeyboardDeviceTest, MouseSurvivesTheInputObjectUntilReleased) {
  input_.KeyboardDevice->Unacquire();
  input_.KeyboardDevice.reset();
  input_.InputObject.reset();  // the shutdown order: the mouse still holds the connection
  TMouseState2 state;
  EXPECT_EQ(ReadDeviceState(*input_.MouseDevice, sizeof state, &state), kInputOk);
}

// Each application has devices of its own: releasing one set, or making it
// again, leaves the other's connection and devices as they were.
TEST_F(KeyboardDeviceTest, AnotherApplicationsDevicesAreItsOwn) {
  InputDevices other;
  ASSERT_GE(CreateKeyboard(other), 0);
  ASSERT_GE(CreateMouse(other), 0);
  EXPECT_NE(other.InputObject, input_.InputObject);
  ASSERT_GE(CreateKeyboard(other), 0);
  ReleaseInputDevices(other);
  EXPECT_FALSE(other.KeyboardDevice);
  ASSERT_TRUE(input_.KeyboardDevice);
  uint8_t keys[kKeyboardStateSize];
  EXPECT_EQ(ReadDeviceState(*input_.KeyboardDevice, sizeof keys, keys), kInputOk);
  TMouseState2 state;
  EXPECT_EQ(ReadDeviceState(*input_.MouseDevice, sizeof state, &state), kInputOk);
}

TEST(InputDevices, WithoutADisplayCreationFailsAndInputStillScrolls) {
  const char* display = getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  AppState app;
  EXPECT_LT(CreateKeyboard(app.Input), 0);
  EXPECT_LT(CreateMouse(app.Input), 0);
  EXPECT_FALSE(app.Input.KeyboardDevice);
  EXPECT_FALSE(app.Input.MouseDevice);
  if (display) setenv("DISPLAY", saved.c_str(), 1);
  app.Camera.CameraY = 1;
  app.ScrollDirection = kScrollForward;
  app.FrameDelta = 0.5f;
  ProcessInput(app, true, {});
  EXPECT_EQ(app.Camera.CameraY, 1.5f);
  EXPECT_FALSE(EscapeHeldNow(app.Input));
  ReleaseInputDevices(app.Input);
}

}  // namespace
