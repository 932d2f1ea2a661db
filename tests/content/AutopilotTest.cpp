// A sample of the shipped levels is driven to its place by the autopilot through the real
// controls and physics, each with a different car of the garage, without a single touch: the
// first and last levels of every mode and one between. Every level with every car is the
// proof benchmark's (bench/levels.cpp).
#include <string>

#include "GamePlayFixture.h"
#include "parking/Autopilot.h"

namespace parkade::test {
namespace {

class AutopilotRuns : public GamePlayFixture {};

TEST_F(AutopilotRuns, ASampleOfLevelsIsParkedWithoutATouch) {
  struct Case {
    int mode, level, car;  // level and car counted from 1
  };
  const Case cases[] = {{0, 1, 8},  {0, 30, 2}, {0, 50, 6}, {1, 1, 3},  {1, 30, 9}, {1, 50, 6},
                        {2, 1, 4},  {2, 30, 10}, {2, 50, 7}, {3, 1, 1}, {3, 30, 5}, {3, 50, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) + " car " + std::to_string(c.car));
    Boot({c.mode, c.level - 1, c.car - 1});
    ASSERT_TRUE(Land());
    std::string why;
    ASSERT_TRUE(Autopilot::Switch(true, &why)) << why;
    const bool parked = RunUntil([&] { return M().BeforeCompletePanel->activeSelf(); }, 180.0);
    EXPECT_TRUE(parked) << "the car ended at " << Car()->transform().position().x << ", "
                        << Car()->transform().position().z;
    EXPECT_EQ(M().RemaingCount, 0);
  }
}

TEST_F(AutopilotRuns, SwitchingItOnNeedsARunningLevel) {
  Boot({5, 0, 0});  // a mode id outside 0 to 3 builds no level
  Frames(1);
  std::string why;
  EXPECT_FALSE(Autopilot::Switch(true, &why));
  EXPECT_EQ(why, "this level records no solution");
}

}  // namespace
}  // namespace parkade::test
