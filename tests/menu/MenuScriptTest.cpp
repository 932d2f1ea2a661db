// A first session played through the game binary, headless, as a player would: a fresh data
// folder, the privacy prompt, the intro and the calendar, two coin videos, a car bought and
// painted in the garage, a starter level picked and driven, and home again to a menu that shows
// the new coins and progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/scene/Operations.h"

namespace parkade::test {

namespace {

// Runs in order, each step relying on the ones before. The coins come out even: two videos give
// 2000, the car takes 1500 and the colour the remaining 500, so a changed price breaks the final
// balance of 0. The 5.5 s wait covers the calendar's opening 5 s after the tap on the intro.
constexpr const char* kMenuPart = R"(# the menu of a fresh install
until scene MainMenu
frames 2
expect active Canvas/PrivacyPanel == true
expect active Canvas/speedMeter == false
expect text Canvas/CoinsMain/Balance == 0
click @MenuManger.Accept_fun
expect active Canvas/speedMeter == true
click @MenuManger.SpeedMeter_fun
wait 5.5
expect active Canvas/RewardPanel == true
click @MenuManger.HideRewardPanel_fun
# two coin videos
ad fill on
click Canvas/MainMenuPanel/WatchVideoBtn
ad reward
frames 3
click Canvas/MainMenuPanel/WatchVideoBtn
ad reward
frames 3
expect store get int TotalCoins == 2000
wait 0.6
expect text Canvas/CoinsMain/Balance == 2000
ad fill off
# the garage: buy car 2 and paint it
click @MenuManger.Grage_fun
click @MenuManger.Next_fun
expect text Canvas/MainMenuPanel/grageSelectionItems/CarUnlockInfo/CarUnlockLevelInfoText == "Unlock car after 5 level"
expect text Canvas/MainMenuPanel/grageSelectionItems/CarButtonUnlock/CarUnlockCoinText == "1500 Coins"
click @MenuManger.btnUnlockCar
expect store get int Car_1_Unlock == 5
expect store get int CarON == 1
expect active Canvas/UnloclkDialogBox == true
wait 2.1
expect active Canvas/UnloclkDialogBox == false
click @MenuManger.Color_fun
click @MenuManger.setCarColor(3)
expect active Canvas/MainMenuPanel/UnlockColorPopUp == true
click @MenuManger.btnUnlockColorCoins
expect store get int ColorNO_1 == 3
wait 0.6
expect text Canvas/CoinsMain/Balance == 0
click @MenuManger.TopBack_fun
# the first starter level
click @MenuManger.Play_fun
click @MenuManger.Mode_fun(0)
click @MenuManger.LevelSelection(0)
expect store get int LoadScene == 2
expect store get int ModeID == 0
expect store get int levelID == 0
)";

// Continues in the same session as the menu part, whose last line break keeps this first line
// apart. The balance was 0 after the painting, so the 100 coins or more at home were earned on the
// drive.
constexpr const char* kDrivePart = R"(# drive it and come home
until scene GamePlay timeout 20
expect store get int CarON == 1
autopilot on
until active @GameManger.Next_fun timeout 120
wait 1
ad close
click @GameManger.Home_fun
until scene MainMenu
frames 2
expect store get int Starter_Mode1 == 1
expect text Canvas/ModePanel/modeButtons/StarterCard/Passed == 1
expect text Canvas/CoinsMain/Balance >= 100
expect active Canvas/PrivacyPanel == false
)";

struct ScriptRun {
  // Stays at -1 if the program could not be started or did not exit normally, so it never passes
  // for success.
  int exitCode = -1;
  std::string output;
};

ScriptRun Play(const std::string& script, const std::filesystem::path& dataDir) {
  // The script lies beside the data folder, not in it, so the game still finds a fresh folder.
  const std::filesystem::path file = dataDir.string() + ".script";
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // game reads it.
  std::ofstream(file) << script;
  // Error output is joined to standard output, because the pipe carries only the latter.
  const std::string command = std::string(PARKADE_BINARY) + " --headless --data-dir " + dataDir.string() +
                              " --script " + file.string() + " 2>&1";
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // Called after the output has been read to its end. It returns a wait status, not the exit code,
  // hence the unpacking below.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::filesystem::remove(file);
  return run;
}

// Whether this build has the parking run: its manager's operations are registered with the
// content, which every session installs.
bool ParkingRunBuilt() {
  GameSession session(SessionOptions{});
  return Operations::Has("GameManger.Home_fun");
}

}  // namespace

class MenuScriptTest : public ::testing::Test {
 protected:
  MenuScriptTest()
      : dataDir_(std::filesystem::temp_directory_path() / ("parkade-menu-script-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left, since the script expects a
    // first run.
    std::filesystem::remove_all(dataDir_);
  }
  ~MenuScriptTest() override { std::filesystem::remove_all(dataDir_); }

  void ExpectClean(const std::string& script) {
    const ScriptRun run = Play(script, dataDir_);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    // Catches a run that stopped before its summary. The comma and space before the 0 matter: "10
    // failed" does not match.
    EXPECT_NE(run.output.find(" passed, 0 failed"), std::string::npos) << run.output;
  }

 private:
  std::filesystem::path dataDir_;
};

TEST_F(MenuScriptTest, AFreshInstallBuysAndPaintsACarAndPicksALevel) { ExpectClean(kMenuPart); }

TEST_F(MenuScriptTest, TheLevelPickedIsDrivenAndHomeShowsTheNewCoinsAndProgress) {
  if (!ParkingRunBuilt()) GTEST_SKIP() << "the parking run is not in this build";
  // One script and one run, because the drive needs the car and level chosen in the menu part.
  ExpectClean(std::string(kMenuPart) + kDrivePart);
}

}  // namespace parkade::test
