// Starting the game program: what it refuses, and one game at a time per data directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

struct GameRun {
  int code = -1;
  std::string out;
};

GameRun Start(const std::string& args) {
  const std::string cmd = std::string(PARKADE_BINARY) + " " + args + " 2>&1 </dev/null";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Unique per process: two test runs at once (a sanitizer build beside the plain one) must not
// start their games on each other's data directory.
fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("game-start-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(GameStart, CommandLinesThatWouldDoNothingOrTheWrongThingAreErrors) {
  const fs::path dir = FreshDir("bad");
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--headless --data-dir " + dir.string() + " --script " + dir.string(), "is a folder, not a file"},
      {"--headless --data-dir '' --script -", "--data-dir needs a folder name"},
  };
  for (const Case& c : cases) {
    const GameRun r = Start(c.args);
    EXPECT_NE(r.code, 0) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(GameStart, ASecondGameOnTheSameDataDirectoryGivesUpAndTheFirstPlaysOn) {
  const fs::path dir = FreshDir("twice");
  const fs::path data = dir / "data";
  const std::string first = std::string(PARKADE_BINARY) + " --headless --data-dir " + data.string() +
                            " --script - >" + (dir / "first.out").string() + " 2>&1";
  // The first game reads its script from this pipe, so it runs until the pipe is closed.
  FILE* running = popen(first.c_str(), "w");
  ASSERT_TRUE(running);
  std::fputs("store set int TotalCoins 100\nexpect store disk int TotalCoins 100\n", running);
  std::fflush(running);
  // Wait for the first game to hold the directory: its store file appears after the lock.
  for (int i = 0; i < 500 && !fs::exists(data / "settings.db"); ++i) usleep(10000);

  const GameRun second = Start("--headless --data-dir " + data.string() + " --script -");
  EXPECT_NE(second.code, 0) << second.out;
  EXPECT_NE(second.out.find("the game is already running with the data directory " + data.string()),
            std::string::npos)
      << second.out;

  std::fputs("expect store get int TotalCoins 100\n", running);
  const int status = pclose(running);
  std::ifstream in(dir / "first.out");
  const std::string firstOut((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << firstOut;
  EXPECT_NE(firstOut.find("2 passed, 0 failed"), std::string::npos) << firstOut;

  // Once the first game has ended the directory is free again.
  const GameRun third = Start("--headless --data-dir " + data.string() + " --script -");
  EXPECT_EQ(third.code, 0) << third.out;
}

}  // namespace
}  // namespace parkade::test
