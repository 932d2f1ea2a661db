// The custom course played by the game program itself from a script, as a player reaches
// it: from the menu's custom card through a course built, driven, restarted and replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace parkade::test {
namespace {

TEST(CustomScripts, FromTheMenuCardThroughABuiltCourseDrivenTwiceANewCourseAndHome) {
  const std::string dir = ::testing::TempDir() + "custom-script-" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  const std::string cmd = std::string(PARKADE_BINARY) + " --headless --data-dir " + dir + " --script " +
                          PARKADE_SOURCE_DIR + "/tests/custom/scripts/course_from_menu.script 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_NE(out.find("10 passed, 0 failed"), std::string::npos) << out;
}

}  // namespace
}  // namespace parkade::test
