#pragma once
// RewardCalendar: the daily-reward calendar. A week of rewards (CalendarSettings), the day
// the player claims next, and whether the waiting time since the last claim has passed.
//
// | state                                   | WaitingTimeOver | Claim()                               |
// |-----------------------------------------|-----------------|---------------------------------------|
// | never claimed                           | true            | pays day 1's entry, next day 2        |
// | last claim less than waitSeconds ago    | false           | nothing (returns no day)              |
// | last claim waitSeconds or more ago      | true            | today's entry; next day + 1           |
// | today is the last day of the week       | as above        | and the week starts again at day 1    |
//
// Missed days are not lost: the calendar simply waits on the day not yet claimed. The clock
// set back before the last claim (the player changing the device time) counts the wait
// again from the moment Init notices it.
//
// What a day pays is paid by the reward panel's controls; the calendar only tells which day
// it is and moves on when the player claims it.
//
// Stored state lives in the session's SettingsStore under keys that start with
// "RewardCalendar." (kKeyPrefix), which the game never uses: "RewardCalendar.day" (int, the
// day to claim next, absent = 1) and "RewardCalendar.lastClaim" (string, UTC seconds since
// 1970 of the last claim, absent = never). So it survives restarts and is never lost to a
// killed process, like the rest of the player's progress.
//
// One calendar per process (Manager()); each session starts it afresh (Reset, from
// InstallCalendar): closed, no subscribers, the system clock. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/calendar/CalendarDay.h"
#include "platform/calendar/CalendarSettings.h"

namespace parkade {

class RewardCalendar {
 public:
  // UTC seconds since 1970.
  using Clock = std::function<std::int64_t()>;
  static constexpr const char* kKeyPrefix = "RewardCalendar.";
  static constexpr const char* kDayKey = "RewardCalendar.day";
  static constexpr const char* kLastClaimKey = "RewardCalendar.lastClaim";

  static RewardCalendar& Manager();
  void Reset(CalendarSettings settings = {});

  // The menu's start-up: repairs what the store holds (a day outside the week, a clock set
  // back) so that what follows reads sound values.
  void Init();

  const std::vector<CalendarDay>& days() const { return settings_.days; }
  int currentDay() const;  // 1-based: the day claimed next
  const CalendarDay& today() const;
  bool WaitingTimeOver() const;
  std::int64_t SecondsUntilNextClaim() const;  // 0 once the waiting time is over
  // Today's entry, moving on to the next day; nothing while the waiting time runs.
  std::optional<CalendarDay> Claim();

  // A clock other than the system's (tests); an empty one goes back to the system clock.
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  // Moves this calendar's clock forward (the script driver's `calendar advance`).
  void AdvanceClock(std::int64_t seconds) { clockOffset_ += seconds; }
  std::int64_t Now() const;

  // The calendar pop-up: opening it tells the subscribers (the menu's reward panel) at once.
  void Open();
  void Close() { open_ = false; }
  bool isOpen() const { return open_; }
  int SubscribeOpened(std::function<void()> fn);
  void Unsubscribe(int token);

 private:
  std::optional<std::int64_t> LastClaim() const;

  CalendarSettings settings_;
  Clock clock_;
  std::int64_t clockOffset_ = 0;
  bool open_ = false;
  std::vector<std::pair<int, std::function<void()>>> opened_;
  int nextToken_ = 1;
};

}  // namespace parkade
