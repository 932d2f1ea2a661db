#pragma once
// Where the game gets its ad application key: the environment variable PARKADE_AD_APP_KEY
// when it is set (even to an empty value, so a broken key can be tried), else the key this
// build ships with (AdBuildSettings.h). The key is checked when the ad service starts.
#include <cstddef>
#include <string>

namespace parkade {

class AdSettings {
 public:
  static constexpr std::size_t kAppKeyLength = 9;
  static constexpr const char* kAppKeyVariable = "PARKADE_AD_APP_KEY";

  static std::string AppKey();
  // Why `key` can't be used, or "" when it can.
  static std::string CheckAppKey(const std::string& key);
  // UTF-8 code points; a byte that is not UTF-8 counts as one.
  static std::size_t CharacterCount(const std::string& text);
};

}  // namespace parkade
