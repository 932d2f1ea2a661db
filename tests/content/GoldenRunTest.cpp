// The golden run: the whole game, from the start-up scene through the menu's hand-off into the
// first starter level, driven by a fixed script of inputs (a weave, a stop, then on into the
// place). The final car pose, coins and stored keys must match the values stored below
// exactly, bit for bit: any change to the physics, the vehicle, the frame loop or the rules
// that moves a single float shows here.
//
// When a deliberate change alters them, regenerate the rows: run
//   PARKADE_GOLDEN_PRINT=1 build/tests/test_content --gtest_filter='GoldenRun.*'
// and paste the printed rows over kCases (and say in the commit why the run moved).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "GamePlayFixture.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "core/StoreKeys.h"
#include "parking/GameManger.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"

namespace parkade::test {
namespace {

struct GoldenCase {
  const char* name;
  int car;    // car index
  float fps;  // the headless clock
  // The final state.
  float x, y, z, yaw;
  int coins, passLevel, progress;
};

// Regenerate with PARKADE_GOLDEN_PRINT=1 (see the top of the file).
// The 30 frames a second row ends on the same bits as the 60 one: the physics runs on fixed
// steps and the script's waits fall on the same steps at either rate.
constexpr GoldenCase kCases[] = {
    {"hatchback_60fps", 0, 60.0f, -0x1.16a716p+0f, 0x1.5p-20f, 0x1.f8f0aap+3f, 0x1.672c9p+8f, 350, 1, 1},
    {"suv_60fps", 4, 60.0f, -0x1.6c4d3cp-1f, 0x1p-21f, 0x1.ea9f3cp+3f, 0x1.676b7ap+8f, 350, 1, 1},
    {"hatchback_30fps", 0, 30.0f, -0x1.16a716p+0f, 0x1.5p-20f, 0x1.f8f0aap+3f, 0x1.672c9p+8f, 350, 1, 1},
};

// A returning player (no first-run block) who owns the car picks the first starter level.
constexpr const char* kScript = R"(store set int PRIVACY 1
until scene MainMenu
store set int TotalCoins 250
store set int ModeID 0
store set int levelID 0
store set int Car_CAR_Unlock 5
store set int CarON CAR
store set int LoadScene 2
load GamePlay
key space tap
until active Canvas/ControlPanel timeout 10
drive 1 0.3
wait 0.5
drive 1 -0.3
wait 1
drive 1 0.3
wait 0.5
drive 0 0 1
wait 0.5
drive 1 0
wait 9
drive 0 0
wait 3
)";

class GoldenRun : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRun, TheScriptedRunEndsExactlyWhereItAlwaysHas) {
  const GoldenCase& c = GetParam();
  const FixtureLevels levels;  // the hand-made first level the rows were recorded on
  GameSession session({});
  session.Boot(0);
  std::string script = kScript;
  for (std::size_t at; (at = script.find("CAR")) != std::string::npos;) script.replace(at, 3, std::to_string(c.car));
  std::istringstream in(script);
  std::ostringstream out;
  ScriptDriver driver(session.engine(), c.fps, out);
  ASSERT_EQ(driver.Run(in, "golden"), 0) << out.str();

  ASSERT_TRUE(GameManger::Instance && GameManger::Instance->Player);
  const Transform& car = GameManger::Instance->Player->transform();
  SettingsStore& st = session.store();
  const GoldenCase now{c.name, c.car, c.fps, car.position().x, car.position().y, car.position().z,
                       car.eulerAngles().y, st.GetInt(StoreKeys::TotalCoins), st.GetInt(StoreKeys::PassLevel),
                       st.GetInt(StoreKeys::StarterMode)};
  if (std::getenv("PARKADE_GOLDEN_PRINT"))
    std::printf("    {\"%s\", %d, %.1ff, %af, %af, %af, %af, %d, %d, %d},\n", now.name, now.car, now.fps, now.x,
                now.y, now.z, now.yaw, now.coins, now.passLevel, now.progress);
  EXPECT_EQ(now.x, c.x);
  EXPECT_EQ(now.y, c.y);
  EXPECT_EQ(now.z, c.z);
  EXPECT_EQ(now.yaw, c.yaw);
  EXPECT_EQ(now.coins, c.coins);
  EXPECT_EQ(now.passLevel, c.passLevel);
  EXPECT_EQ(now.progress, c.progress);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parkade::test
