#pragma once
// One day of the daily-reward calendar: a number of coins, or the car reward.

namespace parkade {

struct CalendarDay {
  int day = 1;     // 1-based position in the week
  int coins = 0;   // paid on a coin day
  bool car = false;  // the car reward day: pays no coins
};

}  // namespace parkade
