// The analytics service of a session: a fresh event list and the `events` script command.
#include <string>

#include "platform/analytics/AnalyticsService.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

// `events` prints them all; as a value, `events count` and `events last` can be expected.
std::string Value(const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 1, "events");
  const auto& events = AnalyticsService::Events();
  if (a[0] == "count") return std::to_string(events.size());
  if (a[0] == "last") return events.empty() ? std::string() : events.back();
  throw ScriptError("events has the values count and last, not \"" + a[0] + "\"");
}

}  // namespace

void InstallAnalytics(Engine& /*engine*/, const PlatformOptions& /*options*/) {
  static const bool commands = [] {
    ScriptCommands::AddCommand("events", "events [count|last]", [](ScriptContext& ctx, const ScriptArgs& a) {
      if (!a.empty()) {
        ctx.out() << Value(a) << "\n";
        return;
      }
      for (const std::string& e : AnalyticsService::Events()) ctx.out() << e << "\n";
    });
    ScriptCommands::AddQuery("events", "events count|last",
                             [](ScriptContext&, const ScriptArgs& a) { return Value(a); });
    return true;
  }();
  (void)commands;
  AnalyticsService::Clear();
}

}  // namespace parkade
