#pragma once
// The kinds of ad the local ad service serves, and where a banner goes.
#include <string_view>

namespace parkade {

enum class AdUnit { RewardedVideo, Interstitial, Banner };

// Banner sizes in device-independent pixels: Standard 320x50, Large 320x100,
// Rectangle 300x250, Smart the full screen width by 50.
enum class BannerSize { Standard, Large, Rectangle, Smart };

enum class BannerPosition { Top, Bottom };

std::string_view ToString(AdUnit unit);

}  // namespace parkade
