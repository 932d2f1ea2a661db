#pragma once
// Utilities: the name of the one store key the ad service writes without a literal.
#include <string>

namespace parkade {

class Utilities {
 public:
  // Rewarded-video availability as the ad network last reported it (1 or 0).
  static inline std::string canShowAd = "canShowAd";
};

}  // namespace parkade
