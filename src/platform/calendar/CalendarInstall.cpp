// The reward calendar of a session: started afresh, and the `calendar` script commands.
#include <cmath>
#include <string>

#include "platform/calendar/RewardCalendar.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

constexpr const char* kQueryUsage = "calendar day|ready|open";

std::string Value(const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 1, "calendar");
  const RewardCalendar& calendar = RewardCalendar::Manager();
  if (a[0] == "day") return std::to_string(calendar.currentDay());
  if (a[0] == "ready") return calendar.WaitingTimeOver() ? "true" : "false";
  if (a[0] == "open") return calendar.isOpen() ? "true" : "false";
  throw ScriptError("calendar has no value \"" + a[0] + "\"; usage: " + kQueryUsage);
}

// `calendar advance HOURS` moves the calendar's clock on, so a script can reach tomorrow.
void Command(ScriptContext& ctx, const ScriptArgs& a) {
  if (!a.empty() && a[0] == "advance") {
    if (a.size() != 2) throw ScriptError("usage: calendar advance HOURS");
    const float hours = ScriptCommands::ParseFloat(a[1], "hours", 0.0f, 24.0f * 365.0f * 10.0f);
    RewardCalendar::Manager().AdvanceClock(std::llround(hours * 3600.0));
    return;
  }
  ctx.out() << Value(a) << "\n";
}

}  // namespace

void InstallCalendar(Engine& /*engine*/, const PlatformOptions& /*options*/) {
  static const bool commands = [] {
    ScriptCommands::AddCommand("calendar", "calendar advance HOURS | calendar day|ready|open", Command);
    ScriptCommands::AddQuery("calendar", kQueryUsage, [](ScriptContext&, const ScriptArgs& a) { return Value(a); });
    return true;
  }();
  (void)commands;
  RewardCalendar::Manager().Reset();
}

}  // namespace parkade
