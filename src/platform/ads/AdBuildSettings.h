#pragma once
// The ad settings this build ships with. The application key is the one the ad service
// issued for this app; a build for another app, or a test, sets PARKADE_AD_APP_KEY instead
// (see AdSettings).
#include <string_view>

namespace parkade::ad_build_settings {

inline constexpr std::string_view kAppKey = "pkd7r2m9q";

}  // namespace parkade::ad_build_settings
