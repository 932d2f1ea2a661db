/*
 * Plays short scripts through a ScriptDriver on a freshly booted session and checks the exit code
 * and the printed report. RunScript does this for most tests; the frame limit test builds its own
 * driver because the limit has to be set before Run. The last two tests call the comparison and
 * the tokenizer directly, with no session. Messages are matched as substrings, so their wording
 * and the line numbers in them are part of what is tested.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"

namespace parkade::test {
namespace {

struct Outcome {
  int code;
  std::string out;
};

// Each call boots its own session, so scenes and script state start afresh. The 60.0f is the frame
// rate the driver steps at, and the name given to Run is the prefix of the error messages.
Outcome RunScript(const std::string& script) {
  GameSession session({});
  session.Boot(0);
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  std::istringstream in(script);
  const int code = driver.Run(in, "t.script");
  return {code, out.str()};
}

TEST(ScriptDriver, PlaysTheStartUpIntoTheMenuAndComparesValues) {
  const Outcome r = RunScript(
      "# the game starts at the start-up scene\n"
      "expect scene StartUp\n"
      "until scene MainMenu timeout 5\n"
      "store set int TotalCoins 120\n"
      "expect store get int TotalCoins >= 100\n"
      "store set float SliderValue 0.5\n"
      "expect store get float SliderValue == 0.5\n"
      "store set string PRIVACY \"Yes please\"\n"
      "expect store get string PRIVACY \"Yes please\"\n"
      "store del TotalCoins\n"
      "expect store get int TotalCoins 0\n"
      "expect timescale 1\n"
      "load GamePlay\n"
      "expect scene GamePlay\n");
  EXPECT_EQ(r.code, 0) << r.out;
  // Counts the seven expect lines; an until that succeeds adds nothing to the total. The fifth of
  // them shows that a deleted int key reads as 0.
  EXPECT_NE(r.out.find("7 passed, 0 failed"), std::string::npos) << r.out;
}

TEST(ScriptDriver, ALoadOnTheFirstLineWaitsForTheStartUpSceneToGoFirst) {
  const Outcome r = RunScript("load GamePlay\nexpect scene GamePlay\n");
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(ScriptDriver, BadLinesAreErrorsThatNameTheLineAndFailTheRun) {
  struct Case {
    std::string line;
    std::string says;
  };
  const Case cases[] = {
      {"jump 3", "t.script:1: unknown command \"jump\""},
      {"wait soon", "t.script:1: seconds must be a number"},
      {"frames", "t.script:1: wrong number of arguments"},
      {"store set int K x", "t.script:1: value must be an integer"},
      {"store put int K 1", "t.script:1: store takes get, disk, set or del"},
      {"load Nowhere", "t.script:1: no scene \"Nowhere\""},
      {"until scene GamePlay timeout 0.1", "t.script:1: scene GamePlay did not happen within 0.1 s"},
      {"expect scene", "t.script:1: usage: expect"},
      {"expect jump 1", "t.script:1: \"jump\" is not a query"},
      {"text \"unterminated", "t.script:1: unterminated quote"},
  };
  for (const Case& c : cases) {
    const Outcome r = RunScript(c.line + "\n");
    EXPECT_NE(r.code, 0) << c.line;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.line << "\n" << r.out;
    // A line that cannot be carried out counts as one failure even when it is not an expect.
    EXPECT_NE(r.out.find("0 passed, 1 failed"), std::string::npos) << c.line << "\n" << r.out;
  }
}

// Numbers that would pass no time, run for ever or make the car's pose NaN are refused.
TEST(ScriptDriver, NonFiniteAndAbsurdNumbersAreRefused) {
  struct Case {
    std::string line;
    std::string says;
  };
  // The two kinds of refusal differ by value: 1e39 is beyond the largest float, about 3.4e38, and
  // is reported as not finite, while 1e9 and 1e30 fit in a float and fail the range check instead.
  const Case cases[] = {
      {"wait inf", "seconds must be a finite number, not \"inf\""},
      {"wait nan", "seconds must be a finite number, not \"nan\""},
      {"wait 1e39", "seconds must be a finite number"},
      {"wait 1e9", "seconds must be from 0 to 3600, not \"1e9\""},
      {"wait -1", "seconds must be from 0 to 3600"},
      {"frames 2000000000", "frames must be from 0 to 1000000"},
      {"hold Canvas inf", "seconds must be a finite number"},
      {"until scene MainMenu timeout inf", "timeout must be a finite number"},
      {"until scene MainMenu timeout 1e30", "timeout must be from 0 to 3600"},
      {"drive nan nan nan", "throttle must be a finite number"},
      {"drive 0.5 -inf", "steer must be a finite number"},
      {"teleport Canvas nan 0 0", "dx must be a finite number"},
      {"teleport Canvas 0 1e7 0", "dy must be from -1000 to 1000"},
      {"store set float SliderValue inf", "value must be a finite number"},
      {"expect store get float SliderValue nan", "the expected value must be a finite number, not \"nan\""},
      {"expect store get int TotalCoins >= -inf", "the expected value must be a finite number"},
  };
  for (const Case& c : cases) {
    const Outcome r = RunScript(c.line + "\n");
    EXPECT_NE(r.code, 0) << c.line;
    EXPECT_NE(r.out.find("t.script:1: " + c.says), std::string::npos) << c.line << "\n" << r.out;
  }
}

// The scene's start-up has run when `until scene` returns: the menu's first run has written
// its keys and raised its privacy prompt for the very next line.
TEST(ScriptDriver, UntilSceneHoldsOnceTheScenesFirstFrameHasRun) {
  // No wait stands between until and the expects; one would hide a return that came too early.
  const Outcome r = RunScript(
      "until scene MainMenu timeout 10\n"
      "expect store get int totalBuyCars 46542\n"
      "expect active Canvas/PrivacyPanel true\n");
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST(ScriptDriver, AFrameLimitEndsEveryLineThatWouldGoPastIt) {
  GameSession session({});
  session.Boot(0);
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  driver.LimitFrames(30);
  // The first line leaves 10 of the 30 frames. A wait of 1 s needs 60, so it uses those up and
  // fails. The 5 frames after it would have fitted in the 10, so their error shows that the wait
  // really spent them. The expect needs no frame and still passes.
  std::istringstream in("frames 20\nwait 1\nframes 5\nexpect scene MainMenu\n");
  // The exit code is 1 although two lines fail, so it is not a count of failures.
  EXPECT_EQ(driver.Run(in, "t.script"), 1);
  EXPECT_NE(out.str().find("ERROR t.script:2: the script has run its 30 frames"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("ERROR t.script:3: the script has run its 30 frames"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("1 passed, 2 failed"), std::string::npos) << out.str();
}

TEST(ScriptDriver, AFailedExpectNamesTheLineAndTheValues) {
  const Outcome r = RunScript("\n\nexpect scene == GamePlay\nexpect scene StartUp\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("FAIL: t.script:3: scene is \"StartUp\", expected == \"GamePlay\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("1 passed, 1 failed"), std::string::npos) << r.out;
}

TEST(ScriptDriver, ComparesNumbersAsNumbers) {
  // Equal as numbers although the texts differ.
  EXPECT_TRUE(CompareScriptValues("10", "==", "10.0"));
  EXPECT_TRUE(CompareScriptValues("9", "<", "10"));  // as text "9" > "10"
  // Values that are not numbers are compared as text.
  EXPECT_FALSE(CompareScriptValues("abc", "==", "abd"));
  EXPECT_TRUE(CompareScriptValues("true", "!=", "false"));
}

TEST(ScriptDriver, TokenizerKeepsQuotedSpacesAndDropsComments) {
  // The space inside the quotes does not split the token, and the quotes themselves are removed.
  EXPECT_EQ(TokenizeScriptLine("click \"Canvas/Play Button\" # press play"),
            (std::vector<std::string>{"click", "Canvas/Play Button"}));
  EXPECT_EQ(TokenizeScriptLine("   # only a comment"), std::vector<std::string>{});
  // In the script the argument reads "say \"hi\"": an escaped quote stays in the token and does
  // not end it.
  EXPECT_EQ(TokenizeScriptLine("expect text a \"say \\\"hi\\\"\""),
            (std::vector<std::string>{"expect", "text", "a", "say \"hi\""}));
}

}  // namespace
}  // namespace parkade::test
