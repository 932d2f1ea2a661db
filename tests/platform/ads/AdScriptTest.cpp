/*
 * Runs the script driver's `ad` commands against a booted session and checks their output, the
 * exit code and the reward callback. The fixture boots the session, starts the ad agent and
 * reports one completed level. Tests then mix direct calls on the agent, standing in for the game,
 * with scripts that go through Run. Both act on the same agent, so an ad shown by a direct call is
 * the one a later script rewards or closes.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/ads/AdNetwork.h"

namespace parkade::test {
namespace {

// A headless session whose ad agent the game has started, driven by scripts.
class AdScript : public ::testing::Test {
 protected:
  AdScript() {
    session.Boot(0);
    ads.Init("abcde1234", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    ads.NoteLevelCompleted();  // interstitials come only after a first completed level
    ads.SubscribeRewardedVideoRewarded([this](const std::string&) { ++rewards; });
  }

  // Each call makes a new driver on the same engine, so line numbers in errors start again at 1
  // while the ad state carries over from the call before.
  std::string Run(const std::string& script, int expectCode = 0) {
    std::ostringstream out;
    ScriptDriver driver(session.engine(), 60.0f, out);
    std::istringstream in(script);
    EXPECT_EQ(driver.Run(in, "ads.script"), expectCode) << out.str();
    return out.str();
  }

  GameSession session{SessionOptions{}};
  AdNetwork& ads = AdNetwork::Agent();
  int rewards = 0;
};

TEST_F(AdScript, FillStartsOffAndMakesBothKindsReadyAtOnce) {
  ads.LoadInterstitial();  // as the game does when its ad manager starts
  Run("expect ad fill false\n"
      "expect ad rewarded false\n"
      "expect ad interstitial false\n"
      "ad fill on\n"
      "expect ad rewarded true\n"
      "expect ad interstitial true\n"
      "ad fill off\n"
      "expect ad rewarded false\n");
}

TEST_F(AdScript, RewardWatchesTheOpenVideoToItsEnd) {
  Run("ad fill on\nframes 1\n");
  ads.ShowRewardedVideo();  // the game's rewarded button
  // The leading newline in the search below comes from the result line that the `expect` before
  // `ad open` prints.
  const std::string out = Run("expect ad open true\nad open\nad reward\nexpect ad open false\nframes 1\n");
  EXPECT_NE(out.find("\ntrue\n"), std::string::npos) << "`ad open` as a command prints:\n" << out;
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdScript, CloseEndsTheOpenAdWithoutReward) {
  Run("ad fill on\nframes 1\n");
  ads.ShowRewardedVideo();
  // The second `ad close` finds no open ad and must still succeed, because Run expects exit code
  // 0; `ad reward` in the same situation is an error.
  Run("ad close\nexpect ad open false\nframes 1\nad close\n");
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdScript, BadAdLinesAreErrors) {
  struct Case {
    std::string line, says;
  };
  // Every row runs as the first line of its own script, hence the `:1:`. The texts are searched
  // for, not compared whole, so a row may give only the start of a message.
  const Case cases[] = {
      {"ad reward", "ads.script:1: no rewarded video is open"},
      {"ad fill maybe", "ads.script:1: usage: ad fill on|off"},
      {"ad", "ads.script:1: usage: ad fill"},
      {"ad dance", "ads.script:1: ad takes fill, pacing, reward, close or a value to print, not \"dance\""},
      {"expect ad colour red", "ads.script:1: ad has no value \"colour\""},
  };
  for (const Case& c : cases) {
    const std::string out = Run(c.line + "\n", 1);
    EXPECT_NE(out.find("ERROR " + c.says), std::string::npos) << c.line << "\n" << out;
  }
}

}  // namespace
}  // namespace parkade::test
