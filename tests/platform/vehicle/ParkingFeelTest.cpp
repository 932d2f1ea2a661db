// How the pedals feel at parking speeds, for every car: letting go at 15 km/h stops the car in
// about two seconds, half a pedal pulls less than a full one, and a held key (an on/off pedal)
// starts gently and ramps up to what a fully pressed trigger gives.
#include <functional>
#include <string>

#include "VehicleFixture.h"

namespace parkade::test {
namespace {

class ParkingFeelTest : public ::testing::TestWithParam<int> {
 protected:
  static VehicleController& Car(VehicleFixture& f, int index) {
    VehicleController& car = f.Spawn(index);
    car.SetSemiAutomatic(true);
    car.SetSpeedLimits(25.0f, 10.0f);
    f.Seconds(0.5f);
    return car;
  }
  // Speed reading after `seconds` from rest with the given controls.
  static float SpeedAfter(int index, float seconds, const std::function<void(VehicleFixture&)>& press) {
    VehicleFixture f;
    VehicleController& car = Car(f, index);
    press(f);
    f.Seconds(seconds);
    return car.speedKmh();
  }
};

TEST_P(ParkingFeelTest, LettingGoAtFifteenKmhStopsInAboutTwoSeconds) {
  VehicleFixture f;
  VehicleController& car = Car(f, GetParam());
  car.SetSpeedLimits(15.0f, 10.0f);
  f.Hold(1.0f, 0.0f);
  f.Seconds(6.0f);
  ASSERT_GT(car.speedKmh(), 14.0f);
  f.Hold(0.0f, 0.0f);
  int steps = 0;
  while (car.speedKmh() > 0.5f && steps < 500) {
    f.Step();
    ++steps;
  }
  const float seconds = static_cast<float>(steps) * Time::kFixedStep;
  EXPECT_GT(seconds, 1.2f);  // it rolls a little, it does not stand on the brakes
  EXPECT_LT(seconds, 3.0f);
}

TEST_P(ParkingFeelTest, HalfAPedalPullsLessThanAFullOne) {
  auto pedal = [](float amount) { return [amount](VehicleFixture& f) { f.Hold(amount, 0.0f); }; };
  const float full = SpeedAfter(GetParam(), 1.5f, pedal(1.0f));
  const float half = SpeedAfter(GetParam(), 1.5f, pedal(0.5f));
  EXPECT_GT(half, 0.25f * full);
  EXPECT_LT(half, 0.7f * full);
}

TEST_P(ParkingFeelTest, AHeldKeyStartsGentlyAndRampsUpToTheFullPull) {
  auto key = [](VehicleFixture&) { Input::SetKey(Key::W, true); };
  auto trigger = [](VehicleFixture&) { Input::SetController(0.0f, 1.0f, 0.0f); };
  EXPECT_LT(SpeedAfter(GetParam(), 0.8f, key), 0.75f * SpeedAfter(GetParam(), 0.8f, trigger));
  // Held on, the key reaches the cap as the trigger does.
  EXPECT_GT(SpeedAfter(GetParam(), 8.0f, key), 24.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryCar, ParkingFeelTest, ::testing::Range(0, CarTemplates::kCount),
                         [](const auto& info) { return "Car" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace parkade::test
