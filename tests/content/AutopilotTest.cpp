// Every shipped level is driven to its place by the autopilot through the real controls and
// physics, with every car of the garage, without a single touch.
#include <string>

#include "GamePlayFixture.h"
#include "parking/Autopilot.h"

namespace parkade::test {
namespace {

class AutopilotRuns : public GamePlayFixture {};

TEST_F(AutopilotRuns, EveryLevelIsParkedByEveryKindOfCarWithoutATouch) {
  const int cars[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int mode = 0; mode < 4; ++mode) {
    for (int level = 0; level < 5; ++level) {
      for (int car : cars) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level + 1) + " car " +
                     std::to_string(car + 1));
        Boot({mode, level, car});
        ASSERT_TRUE(Land());
        std::string why;
        ASSERT_TRUE(Autopilot::Switch(true, &why)) << why;
        const bool parked = RunUntil([&] { return M().BeforeCompletePanel->activeSelf(); }, 120.0);
        EXPECT_TRUE(parked) << "the car ended at " << Car()->transform().position().x << ", "
                            << Car()->transform().position().z;
        EXPECT_EQ(M().RemaingCount, 0);
      }
    }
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
