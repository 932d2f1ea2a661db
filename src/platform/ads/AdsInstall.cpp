// The ad service of a session: a fresh agent, its frame step and the `ad` script commands.
#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

constexpr const char* kUsage = "ad fill on|off | ad pacing on|off | ad reward | ad close | ad open";
constexpr const char* kQueryUsage = "ad open|fill|interstitial|rewarded|banner";

// The subcommand itself is a[0], so a valid call has exactly two words. Anything but "on" or "off"
// raises a script error, so a typo can't pass for "off".
bool OnOff(const ScriptArgs& a, const char* what) {
  if (a.size() != 2 || (a[1] != "on" && a[1] != "off"))
    throw ScriptError(std::string("usage: ad ") + what + " on|off");
  return a[1] == "on";
}

bool IsValueName(const std::string& w) {
  return w == "open" || w == "fill" || w == "interstitial" || w == "rewarded" || w == "banner";
}

// Shared by the printing command and the script query, so both give the same "true" or "false"
// text.
std::string Query(const ScriptArgs& a) {
  if (a.size() != 1) throw ScriptError(std::string("usage: ") + kQueryUsage);
  const AdNetwork& ads = AdNetwork::Agent();
  const auto text = [](bool b) { return std::string(b ? "true" : "false"); };
  if (a[0] == "open") return text(ads.adOpen());
  if (a[0] == "fill") return text(ads.fill());
  // Asks with the default moment, Any, so the grace period for pause presses plays no part in the
  // answer.
  if (a[0] == "interstitial") return text(ads.IsInterstitialReady());
  if (a[0] == "rewarded") return text(ads.IsRewardedVideoAvailable());
  if (a[0] == "banner") return text(ads.bannerShown());
  throw ScriptError("ad has no value \"" + a[0] + "\"; usage: " + kQueryUsage);
}

void Command(ScriptContext& ctx, const ScriptArgs& a) {
  if (a.empty()) throw ScriptError(std::string("usage: ") + kUsage);
  AdNetwork& ads = AdNetwork::Agent();
  if (a[0] == "fill") {
    ads.SetFill(OnOff(a, "fill"));
  } else if (a[0] == "pacing") {
    // "on" brings back the default pacing values, not whatever was set before "off".
    ads.SetPacing(OnOff(a, "pacing") ? AdPacing{} : AdPacing::Off());
  } else if (a[0] == "reward") {
    ScriptCommands::NeedArgs(a, 1, 1, "ad");
    // A script that expects a reward fails here when no rewarded video is open, instead of
    // carrying on unpaid.
    if (!ads.WatchRewardedToEnd()) throw ScriptError("no rewarded video is open");
  } else if (a[0] == "close") {
    ScriptCommands::NeedArgs(a, 1, 1, "ad");
    ads.CloseOpenAd();
  } else if (IsValueName(a[0])) {
    ctx.out() << Query(a) << "\n";
  } else {
    throw ScriptError("ad takes fill, pacing, reward, close or a value to print, not \"" + a[0] + "\"");
  }
}

}  // namespace

// Called for each session: the agent is reset and the engine gets its own AdSystem, while the
// script commands are registered just once.
void InstallAds(Engine& engine, const PlatformOptions& options) {
  // A static initialiser runs once per process, so a second session doesn't add the same commands
  // and operation again.
  static const bool commands = [] {
    ScriptCommands::AddCommand("ad", kUsage, Command);
    AdOverlay::RegisterOperations();
    ScriptCommands::AddQuery("ad", kQueryUsage, [](ScriptContext&, const ScriptArgs& a) { return Query(a); });
    return true;
  }();
  (void)commands;
  // A headless session starts with fill off, so a script has to turn it on with "ad fill on"
  // before any ad loads.
  AdNetwork::Agent().Reset(options.headless ? AdServiceSettings::Headless() : AdServiceSettings{});
  engine.AddSystem(std::make_unique<AdSystem>());
}

}  // namespace parkade
