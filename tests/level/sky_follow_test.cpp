#include "level/sky_follow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kStill = 0, kForward = 1, kBack = 2;

struct Case {
  const char* name;
  float sky, camera;
  int32_t direction;
  float expected;
};

class FollowCameraTest : public testing::TestWithParam<Case> {};

TEST_P(FollowCameraTest, JumpsOnlyWhenMoreThanTheLeadBehind) {
  float sky = GetParam().sky;
  FollowCamera(sky, GetParam().camera, GetParam().direction);
  EXPECT_FLOAT_EQ(sky, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FollowCameraTest,
    testing::Values(Case{"ForwardExactlyLeadStays", 0, 1.5f, kForward, 0},
                    Case{"ForwardPastLeadJumpsAhead", 0, 1.51f, kForward, 3.01f},
                    Case{"BackExactlyLeadStays", 4.5f, 3.0f, kBack, 4.5f},
                    Case{"BackPastLeadJumpsBehind", 4.5f, 2.99f, kBack, 1.49f},
                    Case{"BehindWhileScrollingBackStays", 0, 2.0f, kBack, 0},
                    Case{"AheadWhileScrollingForwardStays", 5, 2.0f, kForward, 5},
                    Case{"NotScrollingNeverMoves", 0, 50.0f, kStill, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FollowCamera, ForwardScrollingJumpsEveryThreeUnits) {
  float sky = 0;
  std::vector<float> jumps;
  for (int step = 76; step <= 1000; ++step) {  // camera from 0.76 to 10.0 in 0.01 steps
    const float camera = step * 0.01f;
    const float before = sky;
    FollowCamera(sky, camera, kForward);
    if (sky != before) jumps.push_back(camera);
  }
  ASSERT_EQ(jumps.size(), 3u);
  EXPECT_NEAR(jumps[0], 1.51f, 1e-4f);
  EXPECT_NEAR(jumps[1] - jumps[0], 3.0f, 0.011f);
  EXPECT_NEAR(jumps[2] - jumps[1], 3.0f, 0.011f);
}

// Camera moves with no scroll button held (wheel, keys, focus, a jump across the
// level), each followed by one frame's follow: the sky is where the rule puts it
// for the move's direction, and the camera is never past the lead, so the view
// has a backdrop in the very frame after the move.
struct MoveCase {
  const char* name;
  float sky, fromCamera, toCamera;
  int32_t held;
  float expectedSky;
};

class SkyOnMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(SkyOnMoveTest, FollowsInTheMovesDirection) {
  const MoveCase& c = GetParam();
  float sky = c.sky;
  FollowCamera(sky, c.toCamera, SkyFollowDirection(c.fromCamera, c.toCamera, c.held));
  EXPECT_FLOAT_EQ(sky, c.expectedSky);
  EXPECT_LE(std::abs(c.toCamera - sky), kSkyLead);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SkyOnMoveTest,
    testing::Values(MoveCase{"WheelNotchInsideTheLeadStays", 0, 0.75f, 1.0f, kStill, 0},
                    MoveCase{"JumpToTheFarEndLeadsAhead", 0, 0.75f, 9000, kStill, 9001.5f},
                    MoveCase{"JumpBackHomeLeadsBehind", 9001.5f, 9000, 0.75f, kStill, -0.75f},
                    MoveCase{"PageBackPastTheLead", 3, 3, 1.4f, kStill, -0.1f},
                    MoveCase{"WheelBackWhileForwardHeld", 10, 10, 8, kForward, 6.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
