// What parking asks of every car: standing still without creep or jitter, freezing dead,
// riding a moving platform and driving off it, and repeating a drive exactly.
#include <string>
#include <vector>

#include "VehicleFixture.h"

namespace parkade::test {
namespace {

class LowSpeedTest : public ::testing::TestWithParam<int> {
 protected:
  VehicleController& Car() {
    VehicleController& car = f.Spawn(GetParam());
    car.SetSemiAutomatic(true);
    car.SetSpeedLimits(25.0f, 10.0f);
    return car;
  }
  VehicleFixture f;
};

TEST_P(LowSpeedTest, ParkedCarStandsOnItsWheelsAndMovesLessThanACentimetreInAMinute) {
  VehicleController& car = Car();
  f.Step(5);
  int bounces = 0;  // steps with a wheel off the ground while settling
  for (int i = 0; i < 50; ++i) {
    f.Step();
    if (car.wheelsOnGround() != 4) ++bounces;
  }
  EXPECT_EQ(bounces, 0);
  const glm::vec3 start = car.transform().position();
  const glm::quat heading = car.transform().rotation();
  f.Seconds(60.0f);
  EXPECT_LT(glm::distance(car.transform().position(), start), 0.01f);
  EXPECT_GT(std::abs(glm::dot(car.transform().rotation(), heading)), 0.99999f);
  EXPECT_NEAR(start.y, 0.0f, 0.02f);  // its origin is on the ground, as a marker expects
  EXPECT_LT(car.speedKmh(), 0.01f);
}

TEST_P(LowSpeedTest, CarLeftOnASlopeStaysPut) {
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform().set_eulerAngles({-8.0f, 0, 0});  // nose up
  ramp->transform().set_position(ramp->transform().rotation() * glm::vec3(0, -0.5f, 0) + glm::vec3(0, 50.0f, 0));
  ramp->AddComponent<BoxCollider>()->set_size({40.0f, 1.0f, 40.0f});
  VehicleController& car = f.Spawn(GetParam(), {0, 50.0f, 0});
  car.transform().set_rotation(ramp->transform().rotation());
  car.SetSemiAutomatic(true);
  f.Seconds(0.5f);
  const glm::vec3 held = car.transform().position();
  f.Seconds(10.0f);
  EXPECT_LT(glm::distance(car.transform().position(), held), 0.005f);
  // And on the slope it still climbs when asked.
  f.Hold(1.0f, 0.0f);
  f.Seconds(2.0f);
  EXPECT_GT(glm::dot(car.transform().position() - held, car.transform().forward()), 1.0f);
}

TEST_P(LowSpeedTest, GasAtAStandPullsAwayCalmlyAndLettingGoStopsWithoutCreeping) {
  VehicleController& car = Car();
  f.Seconds(0.5f);
  f.Hold(1.0f, 0.0f);
  float previous = 0.0f, harshest = 0.0f;
  for (int i = 0; i < 50; ++i) {  // the first second
    f.Step();
    const float v = car.forwardSpeedKmh() / 3.6f;
    harshest = std::max(harshest, (v - previous) / Time::kFixedStep);
    previous = v;
  }
  EXPECT_GT(previous, 1.0f);            // it got going
  EXPECT_LT(harshest, 3.5f);            // m/s², no kick off the line
  f.Hold(0.0f, 0.0f);                   // no pedal: it rolls out and the brakes hold it
  f.Seconds(12.0f);
  const glm::vec3 stopped = car.transform().position();
  f.Seconds(10.0f);
  EXPECT_LT(glm::distance(car.transform().position(), stopped), 0.005f);
}

TEST_P(LowSpeedTest, KinematicFreezeStopsDeadAndReleaseDrivesOn) {
  VehicleController& car = Car();
  f.Seconds(0.5f);
  f.Hold(1.0f, 0.3f);
  f.Seconds(3.0f);
  ASSERT_GT(car.speedKmh(), 10.0f);
  car.rigidbody()->set_isKinematic(true);
  const glm::vec3 frozen = car.transform().position();
  f.Seconds(2.0f);
  EXPECT_EQ(car.transform().position(), frozen);
  EXPECT_EQ(car.speedKmh(), 0.0f);
  car.rigidbody()->set_isKinematic(false);
  f.Seconds(0.1f);
  EXPECT_LT(glm::distance(car.transform().position(), frozen), 0.05f);  // starts from rest
  f.Seconds(2.0f);
  EXPECT_GT(car.speedKmh(), 5.0f);
}

TEST_P(LowSpeedTest, KinematicCarRidesAMovingPlatformAndDrivesOffIt) {
  GameObject* platform = GameObject::Create("Lift");
  platform->transform().set_position({0, 0.15f, 0});
  platform->AddComponent<BoxCollider>()->set_size({4.0f, 0.3f, 7.0f});
  platform->AddComponent<Rigidbody>()->set_isKinematic(true);
  VehicleController& car = f.Spawn(GetParam(), {0, 0.3f, 0});
  car.SetSemiAutomatic(true);
  car.SetSpeedLimits(10.0f, 10.0f);
  f.Seconds(1.0f);
  ASSERT_EQ(car.wheelsOnGround(), 4);
  car.rigidbody()->set_isKinematic(true);
  car.transform().SetParent(&platform->transform(), true);
  const glm::vec3 onPlatform = car.transform().localPosition();
  for (int i = 0; i < 100; ++i) {  // up 1 m and across 2 m in 2 s
    platform->transform().Translate({0.02f, 0.01f, 0}, true);
    f.Step();
  }
  EXPECT_NEAR(glm::distance(car.transform().localPosition(), onPlatform), 0.0f, 1e-4f);
  EXPECT_NEAR(car.transform().position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(car.transform().position().y, onPlatform.y + 1.15f, 1e-3f);
  for (int i = 0; i < 100; ++i) {  // and back down
    platform->transform().Translate({0, -0.01f, 0}, true);
    f.Step();
  }
  car.transform().SetParent(nullptr, true);
  car.rigidbody()->set_isKinematic(false);
  const glm::vec3 released = car.transform().position();
  f.Hold(1.0f, 0.0f);
  f.Seconds(5.0f);
  const glm::vec3 moved = car.transform().position() - released;
  EXPECT_GT(moved.z, 8.0f);               // drove straight on, off the platform's end
  EXPECT_LT(std::abs(moved.x), 0.3f);
  EXPECT_NEAR(car.transform().position().y, 0.0f, 0.05f);  // and down onto the ground
  EXPECT_EQ(car.wheelsOnGround(), 4);
  EXPECT_GT(glm::dot(car.transform().up(), glm::vec3(0, 1, 0)), 0.99f);
}

// The same inputs over the same steps, in two fresh worlds, end in the same pose exactly.
TEST_P(LowSpeedTest, SameDriveTwiceEndsInTheSamePose) {
  auto drive = [](int index) {
    VehicleFixture run;
    VehicleController& car = run.Spawn(index, {1.0f, 0, 2.0f}, 30.0f);
    car.SetSemiAutomatic(true);
    car.SetSpeedLimits(25.0f, 10.0f);
    const struct {
      float gas, steer, brake, seconds;
      bool shift;
    } script[] = {{1, 0, 0, 2, false},     {1, 0.7f, 0, 2, false},  {0, -1, 1, 1.5f, false},
                  {1, -0.4f, 0, 2.5f, true}, {0.5f, 1, 0, 2, false}, {0, 0, 1, 1, false}};
    for (const auto& s : script) {
      if (s.shift) car.ShiftDown();
      run.Hold(s.gas, s.steer, s.brake);
      run.Seconds(s.seconds);
    }
    const glm::vec3 p = car.transform().position();
    const glm::quat q = car.transform().rotation();
    return std::vector<float>{p.x, p.y, p.z, q.w, q.x, q.y, q.z};
  };
  const auto first = drive(GetParam());
  const auto second = drive(GetParam());
  EXPECT_EQ(first, second);
  EXPECT_GT(std::abs(first[0] - 1.0f) + std::abs(first[2] - 2.0f), 5.0f);  // it did go somewhere
}

INSTANTIATE_TEST_SUITE_P(EveryCar, LowSpeedTest, ::testing::Range(0, CarTemplates::kCount),
                         [](const auto& info) { return "Car" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace parkade::test
