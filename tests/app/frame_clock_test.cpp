#include "app/frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/tick_clock.h"

namespace {

// One frame reads the tick twice: the frame time, then the caption time.
struct Frame {
  uint32_t frameTick;
  uint32_t captionTick;
  float delta;          // expected FrameDelta in seconds
  const char* caption;  // expected new caption, nullptr when none
};

struct Case {
  const char* name;
  uint32_t startTick;    // CurrentTick and PreviousTick after start-up
  uint32_t lastFpsTick;  // as left by earlier frames (0 at load)
  std::vector<Frame> frames;
};

class FrameClockTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    SetTickSource([this] {
      const uint32_t tick = ticks_.front();
      ticks_.pop_front();
      return tick;
    });
  }
  void TearDown() override { SetTickSource({}); }
  std::deque<uint32_t> ticks_;
};

TEST_P(FrameClockTest, MeasuresDeltaAndUpdatesCaptionOnceASecond) {
  AppState app;
  app.PreviousTick = app.CurrentTick = GetParam().startTick;
  app.Fps.LastFpsTick = GetParam().lastFpsTick;
  for (const Frame& frame : GetParam().frames) {
    ticks_ = {frame.frameTick, frame.captionTick};
    const auto caption = AdvanceFrameClock(app);
    EXPECT_FLOAT_EQ(app.FrameDelta, frame.delta) << "frame at tick " << frame.frameTick;
    if (frame.caption == nullptr)
      EXPECT_FALSE(caption) << "frame at tick " << frame.frameTick << " shows " << *caption;
    else
      EXPECT_EQ(caption.value_or("(none)"), frame.caption) << "frame at tick " << frame.frameTick;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, FrameClockTest,
    testing::Values(
        // The first frame after start-up always shows 1 (LastFpsTick is 0).
        Case{"FirstFrameShowsOne",
             50000,
             0,
             {{50016, 50016, 0.016f, "Tarvelon FPS  1"},
              {50032, 50033, 0.016f, nullptr},
              {51016, 51016, 0.984f, "Tarvelon FPS  2"}}},
        // A frame several seconds after start-up measures the whole wait.
        Case{"LongPauseIsOneDelta", 1000, 0, {{4500, 4500, 3.5f, "Tarvelon FPS  1"}}},
        Case{"TickWrapsToZero",
             4294967295u,
             4294966000u,
             {{0, 0, 0.001f, "Tarvelon FPS  1"}, {17, 17, 0.017f, nullptr}}},
        // The caption time wraps less than a second after the last update: no
        // update until a whole second has passed, then at once.
        Case{"CaptionSecondAcrossTheWrap",
             4294966900u,
             4294966900u,
             {{4294967200u, 4294967200u, 0.3f, nullptr},
              {200, 200, 0.296f, nullptr},
              {700, 700, 0.5f, "Tarvelon FPS  3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameClock, SixtyFramesInASecondShowSixty) {
  uint32_t tick = 100000;
  SetTickSource([&tick] { return tick; });
  AppState app;
  app.PreviousTick = app.CurrentTick = tick;
  app.Fps.LastFpsTick = tick;
  std::optional<std::string> caption;
  for (int i = 0; i < 60; ++i) {
    tick += i < 59 ? 16 : 1000 - 59 * 16;  // the 60th frame lands on the second
    caption = AdvanceFrameClock(app);
    if (i < 59) {
      ASSERT_FALSE(caption) << "frame " << i;
    }
  }
  SetTickSource({});
  EXPECT_EQ(caption.value_or("(none)"), "Tarvelon FPS  60");
  EXPECT_EQ(app.Fps.FrameCount, 0) << "the count starts again after an update";
}

// Paced frames: the waits a timer gets, given when each frame ends.
struct PacerCase {
  const char* name;
  double refreshHz;
  std::vector<int> frameEndsUs;  // microseconds after the restart
  std::vector<int> waitsMs;      // expected wait after each
};

void PrintTo(const PacerCase& c, std::ostream* os) { *os << c.name; }

class FramePacerTest : public testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, WaitsForTheNextDueTime) {
  const PacerCase& c = GetParam();
  const FramePacer::Clock::time_point start{std::chrono::seconds(1000)};
  FramePacer pacer(c.refreshHz);
  pacer.Restart(start);
  ASSERT_EQ(c.frameEndsUs.size(), c.waitsMs.size());
  for (size_t i = 0; i < c.waitsMs.size(); ++i)
    EXPECT_EQ(pacer.NextWait(start + std::chrono::microseconds(c.frameEndsUs[i])).count(),
              c.waitsMs[i])
        << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerTest,
    testing::Values(
        // Due at 16.667, 33.333, 50 ms: whole milliseconds down, the grid keeps the rate.
        PacerCase{"QuickFramesAt60Hz", 60, {2000, 18000, 33500}, {14, 15, 16}},
        PacerCase{"UnknownRateIs60Hz", 0, {0}, {16}},
        PacerCase{"NotANumberIs60Hz", std::nan(""), {0}, {16}},
        PacerCase{"QuickFramesAt75Hz", 75, {1000, 14000}, {12, 12}},
        // A frame that ends after the next due time: the next one at once, then
        // back on the grid.
        PacerCase{"SlowFrameCatchesUp", 60, {20000, 21000}, {0, 12}},
        // More than a period late: the missed due times are dropped, not run back
        // to back; the grid starts again at that frame's end.
        PacerCase{"LongStallRestartsTheGrid", 60, {100000, 101000}, {0, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
