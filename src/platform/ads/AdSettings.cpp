#include "platform/ads/AdSettings.h"

#include <cstdlib>

#include "platform/ads/AdBuildSettings.h"

namespace parkade {

std::string AdSettings::AppKey() {
  if (const char* fromEnv = std::getenv(kAppKeyVariable)) return fromEnv;
  return std::string(ad_build_settings::kAppKey);
}

std::string AdSettings::CheckAppKey(const std::string& key) {
  if (key.empty()) return "the application key is empty";
  if (key.size() != kAppKeyLength)
    return "the application key has " + std::to_string(key.size()) + " characters, not " +
           std::to_string(kAppKeyLength);
  return "";
}

}  // namespace parkade
