/*
 * Runs the daily reward from two stored values, the current day and the time of the last claim.
 * Both live in SettingsStore, so Reset renews the object but leaves the player's progress alone.
 * Claim depends on WaitingTimeOver, which follows from the stored time and Now().
 */
#include "platform/calendar/RewardCalendar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "platform/store/SettingsStore.h"

namespace parkade {

namespace {

SettingsStore& Store() { return SettingsStore::Current(); }

std::int64_t SystemNow() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

RewardCalendar& RewardCalendar::Manager() {
  static RewardCalendar calendar;
  return calendar;
}

void RewardCalendar::Reset(CalendarSettings settings) {
  const int nextToken = nextToken_;  // tokens stay unique across sessions
  *this = RewardCalendar();
  nextToken_ = nextToken;
  settings_ = std::move(settings);
}

// Repairs stored values, writing only to keys that exist, so a new player's store stays untouched.
// A last claim lying in the future is pulled back to now, which limits the wait to one full
// period.
void RewardCalendar::Init() {
  const int stored = Store().GetInt(kDayKey);
  if (Store().HasKey(kDayKey) && stored != currentDay()) Store().SetInt(kDayKey, currentDay());
  const auto last = LastClaim();
  if (Store().HasKey(kLastClaimKey) && !last) Store().DeleteKey(kLastClaimKey);
  if (last && *last > Now()) Store().SetString(kLastClaimKey, std::to_string(Now()));
}

int RewardCalendar::currentDay() const {
  const int day = Store().GetInt(kDayKey);
  const int count = static_cast<int>(settings_.days.size());
  // Anything outside the week counts as day 1, which keeps today() in range as long as the
  // settings hold at least one day.
  return day >= 1 && day <= count ? day : 1;
}

const CalendarDay& RewardCalendar::today() const {
  return settings_.days[static_cast<std::size_t>(currentDay() - 1)];
}

std::optional<std::int64_t> RewardCalendar::LastClaim() const {
  const std::string text = Store().GetString(kLastClaimKey);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12x" counts as no claim at all.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool RewardCalendar::WaitingTimeOver() const { return SecondsUntilNextClaim() == 0; }

std::int64_t RewardCalendar::SecondsUntilNextClaim() const {
  const auto last = LastClaim();
  if (!last) return 0;
  const std::int64_t elapsed = Now() - *last;
  if (elapsed < 0) return settings_.waitSeconds;  // clock set back: wait in full (see Init)
  // With a wait of 86400 s and 3600 s elapsed, 82800 s remain.
  return std::max<std::int64_t>(0, settings_.waitSeconds - elapsed);
}

std::optional<CalendarDay> RewardCalendar::Claim() {
  if (!WaitingTimeOver()) return std::nullopt;
  const CalendarDay claimed = today();
  // Wraps after the last day: in a seven-day week 3 leads to 4, and 7 % 7 + 1 leads back to 1.
  const int next = currentDay() % static_cast<int>(settings_.days.size()) + 1;
  Store().SetString(kLastClaimKey, std::to_string(Now()));
  Store().SetInt(kDayKey, next);
  return claimed;
}

// The offset applies to a supplied clock as well as to the system one.
std::int64_t RewardCalendar::Now() const { return (clock_ ? clock_() : SystemNow()) + clockOffset_; }

void RewardCalendar::Open() {
  // Opening again while already open notifies nobody.
  if (open_) return;
  open_ = true;
  const auto subscribers = opened_;  // a subscriber may unsubscribe
  for (const auto& [token, fn] : subscribers) fn();
}

int RewardCalendar::SubscribeOpened(std::function<void()> fn) {
  opened_.emplace_back(nextToken_, std::move(fn));
  return nextToken_++;
}

void RewardCalendar::Unsubscribe(int token) {
  std::erase_if(opened_, [&](const auto& e) { return e.first == token; });
}

}  // namespace parkade
