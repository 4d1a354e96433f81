#include "app/frame_schedule.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

struct Case {
  const char* name;
  WindowShown shown;
  FrameCauses causes;
  milliseconds pacedWait;
  milliseconds sinceFrame;
  NextFrame expected;
};

constexpr NextFrame kRests{};
constexpr NextFrame DrawsAfter(int ms) { return {false, milliseconds(ms)}; }

class FrameScheduleTest : public testing::TestWithParam<Case> {};

TEST_P(FrameScheduleTest, DrawsOnlyWhenThePictureWouldChange) {
  const Case& c = GetParam();
  const NextFrame next = DecideNextFrame(c.shown, c.causes, c.pacedWait, c.sinceFrame);
  EXPECT_EQ(next.rests, c.expected.rests);
  EXPECT_EQ(next.wait.count(), c.expected.wait.count());
}

constexpr FrameCauses kNothing{};
constexpr FrameCauses kAsked{.asked = true};
constexpr FrameCauses kScrolling{.scrolling = true};
constexpr FrameCauses kMoving{.moving = true};

INSTANTIATE_TEST_SUITE_P(
    Causes, FrameScheduleTest,
    testing::Values(
        // Nothing changed: no frame, whatever the window.
        Case{"StillViewRests", WindowShown::Active, kNothing, milliseconds(16), milliseconds(0),
             kRests},
        Case{"StillBackgroundRests", WindowShown::Background, kNothing, milliseconds(16),
             milliseconds(0), kRests},
        // Each cause draws at the display's next due time while active.
        Case{"EventDrawsPaced", WindowShown::Active, kAsked, milliseconds(16), milliseconds(0),
             DrawsAfter(16)},
        Case{"ScrollingDrawsPaced", WindowShown::Active, kScrolling, milliseconds(7),
             milliseconds(9), DrawsAfter(7)},
        Case{"MotionDrawsPaced", WindowShown::Active, kMoving, milliseconds(16), milliseconds(0),
             DrawsAfter(16)},
        Case{"UnpacedDrawsAtOnce", WindowShown::Active, kMoving, milliseconds(0), milliseconds(3),
             DrawsAfter(0)},
        // Minimised: nothing, even with motion or scrolling.
        Case{"MinimisedRestsWithMotion",
             WindowShown::Minimised,
             {.asked = true, .scrolling = true, .moving = true},
             milliseconds(16),
             milliseconds(0),
             kRests},
        // Behind other windows: the next frame one background period after the
        // last began, at the earliest.
        Case{"BackgroundWaitsOutItsPeriod", WindowShown::Background, kMoving, milliseconds(16),
             milliseconds(16), DrawsAfter(kBackgroundPeriod.count() - 16)},
        Case{"BackgroundUnpacedStillPaced", WindowShown::Background, kMoving, milliseconds(0),
             milliseconds(1), DrawsAfter(kBackgroundPeriod.count() - 1)},
        Case{"BackgroundLateFrameDrawsAtPacedTime", WindowShown::Background, kAsked,
             milliseconds(5), milliseconds(250), DrawsAfter(5)},
        Case{"BackgroundLateUnpacedAtOnce", WindowShown::Background, kScrolling, milliseconds(0),
             kBackgroundPeriod, DrawsAfter(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames behind other windows never come more often than kBackgroundFps a second, however
// the frames fall: each wait ends at least one period after the frame began.
TEST(FrameScheduleTest, BackgroundFramesAtMostTheBackgroundRate) {
  for (int since = 0; since <= kBackgroundPeriod.count() + 20; ++since) {
    const NextFrame next =
        DecideNextFrame(WindowShown::Background, kMoving, milliseconds(0), milliseconds(since));
    ASSERT_FALSE(next.rests);
    EXPECT_GE(next.wait + milliseconds(since), kBackgroundPeriod) << since << " ms after a frame";
  }
}

}  // namespace
