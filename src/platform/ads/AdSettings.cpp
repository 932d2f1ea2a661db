/*
 * Finds the application key and checks its length, counted in characters. A problem comes back as
 * text for the caller to report; nothing is thrown or logged here.
 */
#include "platform/ads/AdSettings.h"

#include <cstdlib>

#include "platform/ads/AdBuildSettings.h"

namespace parkade {

std::string AdSettings::AppKey() {
  if (const char* fromEnv = std::getenv(kAppKeyVariable)) return fromEnv;
  return std::string(ad_build_settings::kAppKey);
}

// Characters as a person counts them: UTF-8 code points, not bytes. Bytes that are not UTF-8
// count one each.
std::size_t AdSettings::CharacterCount(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length; a stray continuation byte falls through
    // to 1.
    const std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    std::size_t j = 1;
    while (j < len && i + j < text.size() && (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80) ++j;
    // A sequence cut short advances one byte only, so what follows is still counted: 0xC3 followed
    // by "A" makes two characters.
    i += j == len ? len : 1;
  }
  return n;
}

std::string AdSettings::CheckAppKey(const std::string& key) {
  if (key.empty()) return "the application key is empty";
  const std::size_t characters = CharacterCount(key);
  if (characters != kAppKeyLength)
    return "the application key has " + std::to_string(characters) + " characters, not " +
           std::to_string(kAppKeyLength);
  return "";
}

}  // namespace parkade
