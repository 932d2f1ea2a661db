/*
 * Turns car descriptions into planning shapes: Of converts one car, Garage converts them all on
 * its first call and keeps the list, and Envelope folds that list into a single shape.
 */
#include "levelgen/CarFootprint.h"

#include <algorithm>
#include <cmath>

#include "content/CarTemplates.h"

namespace parkade {

CarFootprint CarFootprint::Of(const CarDesc& car) {
  CarFootprint s;
  s.width = car.size.x;
  s.length = car.size.z;
  s.wheelbase = car.wheelbase;
  // Single-track steering geometry: a wheelbase of 2.8 at 35 degrees gives 2.8 / 0.70, about 4.0.
  // The lock must be above zero.
  s.minRadius = car.wheelbase / std::tan(car.maxSteerDeg * 3.14159265f / 180.0f);
  return s;
}

const std::vector<CarFootprint>& CarFootprint::Garage() {
  static const std::vector<CarFootprint> all = [] {
    std::vector<CarFootprint> v;
    for (int i = 0; i < CarTemplates::kCount; ++i) v.push_back(Of(CarTemplates::Desc(i)));
    return v;
  }();
  return all;
}

CarFootprint CarFootprint::Envelope() {
  float width = 0, front = 0, rear = 0, radius = 0;
  for (const CarFootprint& c : Garage()) {
    width = std::max(width, c.width);
    front = std::max(front, c.front());
    rear = std::max(rear, c.rear());
    radius = std::max(radius, c.minRadius);
  }
  CarFootprint e;
  e.width = width;
  e.length = front + rear;
  // With front 3.6 and rear 1.0, length is 4.6 and wheelbase 2.6, so front() is 2.3 + 1.3 = 3.6
  // again. The radius is kept separately, not derived from this wheelbase.
  e.wheelbase = front - rear;  // keeps front() and rear() as above
  e.minRadius = radius;
  return e;
}

}  // namespace parkade
