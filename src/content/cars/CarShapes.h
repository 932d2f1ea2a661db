#pragma once
// CarShapes: the outlines of the garage's ten cars (in garage order: city hatchback, saloon,
// coupe, estate, SUV, pickup, van, off-roader, limousine, sports car) and of the parked cars
// the levels are lined with.
#include "content/cars/CarShape.h"

namespace parkade {

struct CarShapes {
  static constexpr int kGarage = 10;
  static constexpr int kParked = 5;
  static CarShape Garage(int index);
  static CarShape Parked(int look);
};

}  // namespace parkade
