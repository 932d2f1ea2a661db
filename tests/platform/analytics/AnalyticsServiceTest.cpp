/*
 * Checks that analytics events are kept in memory in the order sent and, when a data folder is
 * set, also added to a log that outlasts the session. The service is static and shared by the
 * whole process. Each test therefore sets its starting state, by creating a GameSession or by
 * calling SetDataDir and Clear, and those that set the folder themselves unset it again.
 * LoggedNames reads the log back and checks the form of its lines on the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/store/TempDir.h"

namespace parkade::test {
namespace {

using Names = std::vector<std::string>;

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "2026-03-14T09:26:53Z"
bool IsUtcTime(const std::string& t) {
  // In this pattern a d stands for any digit and every other character for itself. The sizes are
  // compared first so that one index is valid in both strings.
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  if (t.size() != shape.size()) return false;
  // The cast matters because isdigit is undefined for negative values, which a plain char can hold
  // for bytes outside ASCII.
  for (std::size_t i = 0; i < t.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i]) return false;
  return true;
}

// The names of the log's lines, each checked to be "UTC-time<TAB>name".
Names LoggedNames(const std::filesystem::path& file) {
  Names names;
  for (const std::string& l : Lines(file)) {
    const auto tab = l.find('\t');
    EXPECT_TRUE(tab != std::string::npos && IsUtcTime(l.substr(0, tab)) &&
                l.find('\t', tab + 1) == std::string::npos)
        << "bad log line: " << l;
    // A line without a tab is kept whole, so the list keeps its length and the caller's comparison
    // shows the bad line.
    names.push_back(tab == std::string::npos ? l : l.substr(tab + 1));
  }
  return names;
}

TEST(AnalyticsService, KeepsEventsInOrderAndLogsThemAcrossSessions) {
  TempDir dir;
  {
    // This session ends with the block, before the second one opens the same folder. The log must
    // then hold its three names followed by the one sent later, so the file is added to and not
    // started over.
    GameSession first({.dataDir = dir.path()});
    AnalyticsService::CustomEvent("MainMenu");
    AnalyticsService::CustomEvent("Generac GamePlay");
    AnalyticsService::CustomEvent("GamePlay2");
    EXPECT_EQ(AnalyticsService::Events(), (Names{"MainMenu", "Generac GamePlay", "GamePlay2"}));
  }
  GameSession second({.dataDir = dir.path()});
  EXPECT_EQ(AnalyticsService::Events(), Names{}) << "each session starts its own list";
  AnalyticsService::CustomEvent("MainMenu");
  EXPECT_EQ(AnalyticsService::LogPath(), dir / "analytics.log");
  EXPECT_EQ(LoggedNames(dir / "analytics.log"),
            (Names{"MainMenu", "Generac GamePlay", "GamePlay2", "MainMenu"}));
}

TEST(AnalyticsService, WithoutADataFolderEventsStayInMemory) {
  TempDir dir;
  { GameSession withFile({.dataDir = dir.path()}); }
  GameSession memoryOnly({});
  AnalyticsService::CustomEvent("CityScene");
  EXPECT_EQ(AnalyticsService::Events(), Names{"CityScene"});
  EXPECT_TRUE(AnalyticsService::LogPath().empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.log")) << "the last session's folder is not reused";
}

TEST(AnalyticsService, ANameIsOneLineOfTheLog) {
  TempDir dir;
  AnalyticsService::SetDataDir(dir.path());
  AnalyticsService::Clear();
  AnalyticsService::CustomEvent("two\nlines\tand a tab");
  // Tab and newline separate fields and lines in the log, so each is written as a space.
  EXPECT_EQ(LoggedNames(dir / "analytics.log"), Names{"two lines and a tab"});
  EXPECT_EQ(AnalyticsService::Events(), Names{"two\nlines\tand a tab"}) << "memory keeps the name as sent";
  AnalyticsService::SetDataDir({});
}

TEST(AnalyticsService, AnUnwritableLogIsReportedOnceAndEventsAreStillKept) {
  TempDir dir;
  dir.Write("blocker", "a file where the folder should be");
  // The path names a regular file, so no log can be created below it, whatever rights the user
  // running the test has.
  AnalyticsService::SetDataDir(dir / "blocker");
  AnalyticsService::Clear();
  ::testing::internal::CaptureStderr();
  AnalyticsService::CustomEvent("Parking FailLevel");
  AnalyticsService::CustomEvent("Parking LevelComplete");
  const std::string err = ::testing::internal::GetCapturedStderr();
  AnalyticsService::SetDataDir({});
  // Two events were sent, so a single newline means that only the first failure was reported.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("analytics.log"), std::string::npos) << err;
  // The folder was unset just above, so this also shows that SetDataDir leaves the list in memory
  // alone.
  EXPECT_EQ(AnalyticsService::Events(), (Names{"Parking FailLevel", "Parking LevelComplete"}));
}

TEST(AnalyticsService, TheEventsCommandPrintsThemInOrder) {
  GameSession session({});
  session.Boot(0);
  AnalyticsService::Clear();  // whatever the start-up scene sent
  AnalyticsService::CustomEvent("MainMenu");
  AnalyticsService::CustomEvent("City SkipLevel");
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  std::istringstream in(
      "events\n"
      "expect events count 2\n"
      "expect events last \"City SkipLevel\"\n"
      "events first\n");
  // The two `expect` lines pass and `events first` fails, which gives exit code 1. The plain
  // `events` command prints the names but does not count as passed.
  EXPECT_EQ(driver.Run(in, "e.script"), 1);
  EXPECT_EQ(out.str(),
            "MainMenu\nCity SkipLevel\nok\nok\n"
            "ERROR e.script:4: events has the values count and last, not \"first\"\n"
            "2 passed, 1 failed\n");
}

}  // namespace
}  // namespace parkade::test
