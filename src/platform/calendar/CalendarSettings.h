#pragma once
// The calendar's week and how long a player waits between two claims.
#include <cstdint>
#include <vector>

#include "platform/calendar/CalendarDay.h"

namespace parkade {

struct CalendarSettings {
  // Coins rise through the week; the seventh day is the car.
  std::vector<CalendarDay> days = {
      {.day = 1, .coins = 100}, {.day = 2, .coins = 200}, {.day = 3, .coins = 300},
      {.day = 4, .coins = 400}, {.day = 5, .coins = 500}, {.day = 6, .coins = 750},
      {.day = 7, .car = true},
  };
  std::int64_t waitSeconds = 24 * 60 * 60;
};

}  // namespace parkade
