#include <gtest/gtest.h>

#include <string>

#include "app/WebLaunch.h"

namespace parkade::test {
namespace {

// The page's address names the script to play; the name must stay a file inside the shipped
// scripts folder whatever the address says.
TEST(WebLaunch, AScriptNameIsAPlainFileNameAndNothingElse) {
  const struct {
    std::string name;
    bool ok;
  } cases[] = {
      {"smoke", true},
      {"kept_2-b", true},
      {std::string(64, 'a'), true},
      {"", false},
      {std::string(65, 'a'), false},
      {"../settings", false},
      {"scripts/smoke", false},
      {"smoke.txt", false},
      {"/etc/passwd", false},
      {"smoke kept", false},
      {"sm%2e%2e", false},
      {"\xc3\xa9t\xc3\xa9", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsScriptName(c.name.c_str()), c.ok) << '"' << c.name << '"';
}

}  // namespace
}  // namespace parkade::test
