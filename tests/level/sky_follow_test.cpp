/*
 * Checks how a sky position trails the camera along the level. Both functions under test change
 * the sky in place: one takes a scroll direction, the other a camera move from one position to
 * another plus a held direction. Two tables of cases check single calls, and a loop between them
 * carries the sky from step to step to check the spacing of its jumps.
 */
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

// The lead is 1.5 and the limit itself does not trigger. Going forward at 1.51 the sky lands at
// 1.51 + 1.5 = 3.01; going back from 4.5 at 2.99 it lands at 2.99 - 1.5 = 1.49. A sky too far off
// on the other side stays.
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
  // The sky goes to about 3.01, 6.02 and 9.03; a fourth jump would need a camera past 10.53,
  // beyond the loop's end.
  ASSERT_EQ(jumps.size(), 3u);
  EXPECT_NEAR(jumps[0], 1.51f, 1e-4f);
  // A jump puts the sky 1.5 ahead and the next waits until it is over 1.5 behind, hence 3 units,
  // plus up to one 0.01 step and rounding.
  EXPECT_NEAR(jumps[1] - jumps[0], 3.0f, 0.011f);
  EXPECT_NEAR(jumps[2] - jumps[1], 3.0f, 0.011f);
}

// Camera moves (wheel, keys, focus, the overview), each followed by one frame's
// follow: a step keeps the rule in the move's direction, a jump centres the sky,
// and the camera is never past the lead, so the view has a backdrop in the very
// frame after the move.
struct MoveCase {
  const char* name;
  float sky, fromCamera, toCamera;
  // Scroll direction held during the move; the move's own direction wins when they disagree.
  int32_t held;
  float expectedSky;
};

class SkyOnMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(SkyOnMoveTest, StepsFollowTheMovesDirectionJumpsCentre) {
  const MoveCase& c = GetParam();
  float sky = c.sky;
  FollowCameraMove(sky, c.fromCamera, c.toCamera, c.held);
  EXPECT_FLOAT_EQ(sky, c.expectedSky);
  EXPECT_LE(std::abs(c.toCamera - sky), kSkyLead + 1e-5f) << "within the lead, to rounding";
}

// In WheelBackWhileForwardHeld the sky is 1.65 ahead, which the forward rule would leave; the
// backward move puts it at 8.35 - 1.5 = 6.85.
INSTANTIATE_TEST_SUITE_P(
    Moves, SkyOnMoveTest,
    testing::Values(MoveCase{"WheelNotchInsideTheLeadStays", 0, 0.75f, 1.0f, kStill, 0},
                    MoveCase{"WheelNotchPastTheLeadLeadsAhead", 0, 1.4f, 1.65f, kStill, 3.15f},
                    MoveCase{"PageBackPastTheLeadLeadsBehind", 3, 2, 0.51f, kStill, -0.99f},
                    MoveCase{"WheelBackWhileForwardHeld", 10, 8.6f, 8.35f, kForward, 6.85f},
                    MoveCase{"HeldButtonAsBefore", 0, 1.5f, 1.51f, kForward, 3.01f},
                    MoveCase{"JumpToTheFarEndCentres", 0, 0.75f, 9000, kStill, 9000},
                    MoveCase{"JumpBackHomeCentres", 9001.5f, 9000, 0.75f, kStill, 0.75f},
                    MoveCase{"JumpEndingWithinTheLeadStays", 5, 3.6f, 6.4f, kStill, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
