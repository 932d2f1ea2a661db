// Every car under the HUD's speed caps: it reaches the cap, never goes over it (by more than
// kOvershoot), brakes to a stop within a bound, and backs up to the reverse cap.
#include <algorithm>
#include <string>

#include "VehicleFixture.h"

namespace parkade::test {
namespace {

constexpr float kOvershoot = 0.3f;  // km/h allowed above a cap
constexpr float kReachMargin = 0.5f;  // km/h: "at the cap" is within this below it

struct Caps {
  float forward, reverse;
};

class SpeedCapTest : public ::testing::TestWithParam<std::tuple<int, Caps>> {
 protected:
  VehicleFixture f;
};

// Full gas for `seconds`: the highest reading, and when the cap was first reached.
struct GasRun {
  float top = 0.0f;
  float reachedAt = -1.0f;
};
GasRun FullGas(VehicleFixture& f, VehicleController& car, float cap, float seconds) {
  GasRun r;
  f.Hold(1.0f, 0.0f);
  const int steps = static_cast<int>(seconds / Time::kFixedStep);
  for (int i = 0; i < steps; ++i) {
    f.Step();
    r.top = std::max(r.top, car.speedKmh());
    if (r.reachedAt < 0.0f && car.speedKmh() >= cap - kReachMargin) r.reachedAt = static_cast<float>(i) * Time::kFixedStep;
  }
  return r;
}

TEST_P(SpeedCapTest, ReachesTheCapNeverExceedsItAndStopsWithinBounds) {
  const auto [index, caps] = GetParam();
  VehicleController& car = f.Spawn(index);
  car.SetSemiAutomatic(true);
  car.SetSpeedLimits(caps.forward, caps.reverse);
  f.Seconds(0.5f);

  const GasRun forward = FullGas(f, car, caps.forward, 12.0f);
  EXPECT_GE(forward.reachedAt, 0.0f) << "top " << forward.top;
  EXPECT_LE(forward.top, caps.forward + kOvershoot);
  EXPECT_GT(car.forwardSpeedKmh(), caps.forward - kReachMargin);  // still at the cap

  // Full brake: a stop within v²/(2·5 m/s²) plus a metre for the pedal travel.
  const float v = car.speedKmh() / 3.6f;
  const glm::vec3 from = car.transform().position();
  f.Hold(0.0f, 0.0f, 1.0f);
  int steps = 0;
  while (car.speedKmh() > 0.1f && steps < 250) {
    f.Step();
    ++steps;
  }
  EXPECT_LT(steps, 250) << "never stopped";
  EXPECT_LE(glm::distance(car.transform().position(), from), v * v / (2.0f * 5.0f) + 1.0f);

  f.Hold(0.0f, 0.0f);
  f.Seconds(0.5f);
  car.ShiftDown();
  car.set_topSpeed(caps.reverse);
  const GasRun reverse = FullGas(f, car, caps.reverse, 10.0f);
  EXPECT_GE(reverse.reachedAt, 0.0f) << "top " << reverse.top;
  EXPECT_LE(reverse.top, caps.reverse + kOvershoot);
  EXPECT_LT(car.forwardSpeedKmh(), 0.0f);  // it went backwards
  EXPECT_GT(glm::dot(car.transform().up(), glm::vec3(0, 1, 0)), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(
    CarsAndCaps, SpeedCapTest,
    ::testing::Combine(::testing::Range(0, CarTemplates::kCount),
                       ::testing::Values(Caps{25, 10}, Caps{50, 30}, Caps{20, 10})),
    [](const auto& info) {
      const Caps c = std::get<1>(info.param);
      return "Car" + std::to_string(std::get<0>(info.param) + 1) + "_" + std::to_string(int(c.forward)) + "_" +
             std::to_string(int(c.reverse));
    });

}  // namespace
}  // namespace parkade::test
