/*
 * Keeps the per-car unlock levels and prices in a function-local static, built on the first call
 * and returned by const reference.
 */
#include "content/MenuContent.h"

namespace parkade {

const std::array<CarEconomy, MenuContent::kCars>& MenuContent::Cars() {
  static const std::array<CarEconomy, kCars> cars = {{
      {0, 0},
      {5, 1500},
      {10, 2500},
      {20, 4000},
      {30, 6000},
      {45, 8000},
      {60, 10000},
      {80, 13000},
      {100, 16000},
      {120, 20000},
  }};
  return cars;
}

}  // namespace parkade
