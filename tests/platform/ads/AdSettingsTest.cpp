/*
 * Checks which application key is used and which keys pass the length check. The environment
 * variable, when set, wins over the key from the build settings. CheckAppKey answers with an empty
 * string for a usable key and with a message otherwise. Tests that change the variable do it in a
 * block that holds an AppKeyVariable, so the process environment is put back when the block ends.
 */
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
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // An empty optional records that the variable was absent, which differs from being set to an
    // empty text.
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

// Characters are counted as a person counts them, in the check and in its message alike.
TEST(AdSettings, KeyLengthIsCountedInCharactersNotBytes) {
  EXPECT_EQ(AdSettings::CheckAppKey("\u00e4\u00f6\u00fc\u00df\u00e9\u00e8\u00ea\u00eb\u00ef"), "") << "nine letters, eighteen bytes";
  // Three two-byte letters and a digit make 7 bytes but 4 characters, and the message must say 4.
  EXPECT_EQ(AdSettings::CheckAppKey("\u00e4\u00f6\u00fc1"), "the application key has 4 characters, not 9");
  // Eight digits and one four-byte character: 12 bytes, 9 characters.
  EXPECT_EQ(AdSettings::CheckAppKey("12345678\U0001F511"), "") << "a four-byte character is one";
  EXPECT_EQ(AdSettings::CharacterCount("ab\xff\xfe"), 4u) << "stray bytes count one each";
}

}  // namespace
}  // namespace parkade::test
