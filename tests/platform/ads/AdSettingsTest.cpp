#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ads/AdBuildSettings.h"
#include "platform/ads/AdSettings.h"

namespace parkade::test {
namespace {

// Sets PARKADE_AD_APP_KEY (or unsets it) for one test and puts back what was there.
class AppKeyVariable {
 public:
  explicit AppKeyVariable(std::optional<std::string> value) {
    if (const char* old = std::getenv(AdSettings::kAppKeyVariable)) saved_ = old;
    if (value) setenv(AdSettings::kAppKeyVariable, value->c_str(), 1);
    else unsetenv(AdSettings::kAppKeyVariable);
  }
  ~AppKeyVariable() {
    if (saved_) setenv(AdSettings::kAppKeyVariable, saved_->c_str(), 1);
    else unsetenv(AdSettings::kAppKeyVariable);
  }

 private:
  std::optional<std::string> saved_;
};

TEST(AdSettings, TheEnvironmentOverridesTheBuildsKey) {
  {
    AppKeyVariable none(std::nullopt);
    EXPECT_EQ(AdSettings::AppKey(), std::string(ad_build_settings::kAppKey));
    EXPECT_EQ(AdSettings::CheckAppKey(AdSettings::AppKey()), "") << "the shipped key must be usable";
  }
  {
    AppKeyVariable other("zz9plural");
    EXPECT_EQ(AdSettings::AppKey(), "zz9plural");
  }
  {
    AppKeyVariable empty("");
    EXPECT_EQ(AdSettings::AppKey(), "") << "an empty variable is a key too, and a bad one";
  }
}

TEST(AdSettings, OnlyNineCharacterKeysPass) {
  EXPECT_EQ(AdSettings::CheckAppKey("123456789"), "");
  EXPECT_NE(AdSettings::CheckAppKey(""), "");
  EXPECT_NE(AdSettings::CheckAppKey("12345678"), "");
  EXPECT_NE(AdSettings::CheckAppKey("1234567890"), "");
}

}  // namespace
}  // namespace parkade::test
