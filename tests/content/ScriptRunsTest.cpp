// Headless scripts played by the game program itself: a level the autopilot completes, a
// level failed by driving into obstacles, a failed level skipped with a rewarded video, the
// driving feel of the first metres (speed cap, brake to reverse, reset), the intro skip, one
// touch being one hit and the pacing of interstitials; the first city level played from the
// menu; the menus and end panels by keys alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GamePlayFixture.h"

namespace parkade::test {
namespace {

struct ScriptRun {
  int code = -1;
  std::string out;
};

// `fixtureLevels`: the parking scripts drive the hand-made fixture levels, whose things stand
// where they expect.
ScriptRun Play(const std::string& script, const std::string& handOff, bool fixtureLevels = true) {
  const std::string dir = ::testing::TempDir() + "parking-script-" + script + "-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  const std::string env = fixtureLevels ? "PARKADE_ASSETS_DIR=" + FixtureLevels::Dir() + " " : "";
  const std::string cmd = env + std::string(PARKADE_BINARY) + " --headless " + handOff + " --data-dir " + dir +
                          " --script " + PARKADE_SOURCE_DIR + "/tests/content/scripts/" + script + " 2>&1";
  ScriptRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  r.code = pclose(p);
  return r;
}

TEST(ParkingScripts, TheAutopilotParksTheFirstLevelAndNextBuildsTheSecond) {
  const ScriptRun r = Play("autopilot_parks.script", "--mode 0 --level 1 --car 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("14 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ParkingScripts, DrivingIntoFourObstaclesFailsTheLevel) {
  const ScriptRun r = Play("obstacles_fail.script", "--mode 0 --level 1 --car 3");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("9 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ParkingScripts, ARewardedVideoOnTheFailPanelSkipsToTheNextLevel) {
  const ScriptRun r = Play("skip_with_video.script", "--mode 0 --level 1 --car 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("4 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ParkingScripts, SpeedCapFromTheStartBrakeHeldToReverseAndResetAtRest) {
  const ScriptRun r = Play("driving_feel.script", "--mode 0 --level 1 --car 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("13 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ParkingScripts, ASpaceInTheFirstFrameStillLandsAndNoDrivingBeforeTheHud) {
  const ScriptRun r = Play("intro_skip.script", "--mode 0 --level 1 --car 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("8 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ParkingScripts, AWallPushedAndAConeHeldAreOneHitEachAndATouchAfterBackingAwayIsANewOne) {
  const ScriptRun r = Play("one_touch.script", "--mode 0 --level 1 --car 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("7 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(CityScripts, TheFirstCityLevelFromTheMenuToTheSecond) {
  const ScriptRun r = Play("city_from_menu.script", "", false);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("10 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ParkingScripts, NoInterstitialBeforeAFirstFinishNorOnAnEarlyPauseAndEscapeClosesOne) {
  const ScriptRun r = Play("ad_pacing.script", "--mode 0 --level 1 --car 1");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("6 passed, 0 failed"), std::string::npos) << r.out;
}

// The menus and the driving scenes' panels worked with keys alone (a controller's d-pad,
// A and B arrive as the same keys): focus, Enter, the arrows and Escape.
struct KeysScript {
  const char* script;
  const char* handOff;
  bool fixtureLevels;
  const char* result;
};

const KeysScript kKeysScripts[] = {
    {"menu_keys.script", "", true, "12 passed, 0 failed"},
    {"parking_panel_keys.script", "--mode 0 --level 1 --car 1", true, "7 passed, 0 failed"},
    {"custom_keys.script", "", false, "3 passed, 0 failed"},
};

TEST(KeysScripts, MenusAndEndPanelsByKeysAlone) {
  for (const KeysScript& k : kKeysScripts) {
    SCOPED_TRACE(k.script);
    const ScriptRun r = Play(k.script, k.handOff, k.fixtureLevels);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(k.result), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace parkade::test
