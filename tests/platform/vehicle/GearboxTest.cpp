// The gear lever's table (Drivetrain.h), and what the pedals do in each mode.
#include "VehicleFixture.h"
#include "platform/vehicle/Drivetrain.h"

namespace parkade::test {
namespace {

// Tests gear selection at two levels. The table and drivetrain tests work a bare Drivetrain with
// no engine, feeding it speeds and time steps directly. The pedal tests spawn a car on the
// fixture's ground, hold inputs, step the physics and read back gear, speed and pose. A held input
// stays in force until the next Hold, so several tests change gear or state under a pedal pressed
// earlier.
struct ShiftCase {
  int from;
  bool up;
  int to;
};

class ShiftTableTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTableTest, LeverMovesAsTheTableSays) {
  Drivetrain box;
  box.SetGear(GetParam().from);
  if (GetParam().up)
    box.ShiftUp();
  else
    box.ShiftDown();
  EXPECT_EQ(box.gear(), GetParam().to);
}

// Down gives -1 from every gear listed, and up gives 1 from -1 or 0 but leaves 1 and 3 alone. The
// lever picks a direction and does not step through the forward gears.
INSTANTIATE_TEST_SUITE_P(Table, ShiftTableTest,
                         ::testing::Values(ShiftCase{1, false, -1}, ShiftCase{-1, true, 1}, ShiftCase{-1, false, -1},
                                           ShiftCase{0, true, 1}, ShiftCase{0, false, -1}, ShiftCase{1, true, 1},
                                           ShiftCase{3, false, -1}, ShiftCase{3, true, 3}));

TEST(DrivetrainTest, ForwardGearsFollowEngineSpeedAndAShiftCutsTheDrive) {
  Drivetrain box;
  const float r = 0.31f;
  box.Update(3.0f, r, 1.0f);
  EXPECT_EQ(box.gear(), 1);
  EXPECT_GT(box.WheelForce(1.0f, r), 0.0f);
  // The 0.02 s step is short enough that the shift is still under way when the force is read; the
  // 0.5 s update below lets it finish.
  box.Update(16.0f, r, 0.02f);  // ~58 km/h: first gear is past its change-up speed
  EXPECT_EQ(box.gear(), 2);
  EXPECT_TRUE(box.shifting());
  EXPECT_EQ(box.WheelForce(1.0f, r), 0.0f);
  box.Update(16.0f, r, 0.5f);
  EXPECT_GT(box.WheelForce(1.0f, r), 0.0f);
  box.SetGear(Drivetrain::kReverse);
  box.Update(0.0f, r, 0.5f);
  // The throttle argument stays positive; the selected gear gives the force its sign.
  EXPECT_LT(box.WheelForce(1.0f, r), 0.0f);
  box.SetGear(Drivetrain::kNeutral);
  box.Update(0.0f, r, 0.5f);
  EXPECT_EQ(box.WheelForce(1.0f, r), 0.0f);
}

class PedalTest : public ::testing::Test {
 protected:
  VehicleController& Car(bool semi) {
    VehicleController& car = f.Spawn(1);
    // Tests below rely on these caps, forward first: the reverse limit of 10 is checked by value.
    car.SetSpeedLimits(25.0f, 10.0f);
    f.Seconds(0.5f);
    car.SetSemiAutomatic(semi);  // after the car's own components have started
    return car;
  }
  VehicleFixture f;
};

TEST_F(PedalTest, SemiAutomaticGasDrivesTheSelectedWayAndBrakeOnlyBrakes) {
  VehicleController& car = Car(true);
  EXPECT_EQ(car.currentGear(), 1);
  EXPECT_EQ(car.direction(), 1);
  f.Hold(0.0f, 0.0f, 1.0f);  // brake held at a stand: stays put, stays in drive
  f.Seconds(2.0f);
  EXPECT_EQ(car.currentGear(), 1);
  EXPECT_LT(car.speedKmh(), 0.1f);
  car.ShiftDown();
  EXPECT_EQ(car.currentGear(), -1);
  EXPECT_EQ(car.direction(), -1);
  f.Hold(1.0f, 0.0f);
  f.Seconds(2.0f);
  // forwardSpeedKmh is signed, so backing up reads below zero under positive gas.
  EXPECT_LT(car.forwardSpeedKmh(), -5.0f);
  car.ShiftUp();
  EXPECT_EQ(car.currentGear(), 1);
  EXPECT_EQ(car.direction(), 1);
  f.Seconds(3.0f);  // the same gas now stops it and drives it forward
  EXPECT_GT(car.forwardSpeedKmh(), 5.0f);
}

TEST_F(PedalTest, AutomaticBrakeAtAStandReversesAndGasTakesFirstAgain) {
  VehicleController& car = Car(false);
  // The same held brake that keeps a semi-automatic car still selects reverse here and drives it
  // backwards.
  f.Hold(0.0f, 0.0f, 1.0f);
  f.Seconds(2.0f);
  EXPECT_EQ(car.currentGear(), -1);
  EXPECT_LT(car.forwardSpeedKmh(), -3.0f);
  f.Hold(1.0f, 0.0f);  // gas while rolling back brakes first, then drives on in first
  f.Seconds(3.0f);
  EXPECT_EQ(car.currentGear(), 1);
  EXPECT_GT(car.forwardSpeedKmh(), 3.0f);
}

TEST_F(PedalTest, TopSpeedSetsTheCapOfTheSelectedDirection) {
  VehicleController& car = Car(true);
  // Forward is selected, so only that cap becomes 30. After ShiftDown the same setter changes the
  // reverse cap from 10 to 5.
  car.set_topSpeed(30.0f);
  EXPECT_EQ(car.forwardSpeedLimit(), 30.0f);
  EXPECT_EQ(car.reverseSpeedLimit(), 10.0f);
  car.ShiftDown();
  EXPECT_EQ(car.topSpeed(), 10.0f);
  car.set_topSpeed(5.0f);
  EXPECT_EQ(car.reverseSpeedLimit(), 5.0f);
  EXPECT_EQ(car.forwardSpeedLimit(), 30.0f);
  f.Hold(1.0f, 0.0f);
  f.Seconds(4.0f);
  EXPECT_NEAR(car.speedKmh(), 5.0f, 0.5f);
}

TEST_F(PedalTest, DisabledControllerHoldsTheCarAndIgnoresTheGas) {
  VehicleController& car = Car(true);
  f.Hold(1.0f, 0.0f);
  f.Seconds(2.0f);
  ASSERT_GT(car.speedKmh(), 10.0f);
  car.set_enabled(false);
  f.Seconds(1.5f);
  EXPECT_LT(car.speedKmh(), 0.1f);
  const glm::vec3 held = car.transform().position();
  f.Seconds(2.0f);
  EXPECT_LT(glm::distance(car.transform().position(), held), 0.005f);
  car.set_enabled(true);
  // No step runs between enabling and this call, so the gas held since the start never gets a
  // chance to move the car.
  car.set_acceptsInput(false);  // enabled but deaf: the gas still does nothing
  f.Seconds(2.0f);
  EXPECT_LT(glm::distance(car.transform().position(), held), 0.005f);
  car.set_acceptsInput(true);
  f.Seconds(2.0f);
  EXPECT_GT(car.speedKmh(), 5.0f);
}

TEST_F(PedalTest, SteeringRightTurnsRightAndTheLockNarrowsWithSpeed) {
  VehicleController& car = Car(true);
  f.Hold(0.0f, 1.0f);
  f.Seconds(1.0f);
  EXPECT_NEAR(car.steerAngle(), car.desc.maxSteerAngle, 1e-3f);  // full lock at a stand
  // The higher cap lets the car get fast enough for the steering lock to narrow measurably.
  car.SetSpeedLimits(60.0f, 10.0f);
  f.Hold(1.0f, 0.0f);
  f.Seconds(8.0f);
  f.Hold(1.0f, 1.0f);
  f.Seconds(0.5f);
  EXPECT_LT(car.steerAngle(), car.desc.maxSteerAngle * 0.8f);
  EXPECT_GT(car.steerAngle(), car.desc.maxSteerAngle * 0.3f);
  f.Hold(0.0f, 0.0f, 1.0f);
  f.Seconds(4.0f);
  const float yaw = car.transform().eulerAngles().y;
  car.SetSpeedLimits(8.0f, 8.0f);
  f.Hold(1.0f, 1.0f);
  f.Seconds(1.5f);
  // Wraps the difference into 0 to 360: from 350 to 20 gives 30. A left turn of 5 would come out
  // as 355 and fail the upper bound.
  const float turned = std::fmod(car.transform().eulerAngles().y - yaw + 360.0f, 360.0f);
  EXPECT_GT(turned, 5.0f);    // yaw grows: the nose went right
  EXPECT_LT(turned, 180.0f);
}

TEST_F(PedalTest, ParkedCarSleepsAndWakesWhenDriven) {
  VehicleController& car = Car(true);
  f.Seconds(2.0f);
  EXPECT_TRUE(car.rigidbody()->IsSleeping());
  f.Hold(1.0f, 0.0f);
  // One step with the gas held has to be enough to wake the body.
  f.Step();
  EXPECT_FALSE(car.rigidbody()->IsSleeping());
  f.Seconds(1.0f);
  EXPECT_GT(car.speedKmh(), 3.0f);
}

TEST_F(PedalTest, SleepingCarWakesWhenTheFloorUnderItGoes) {
  GameObject* deck = GameObject::Create("Deck");
  // Centre 0.95 plus half the 0.1 thickness puts the deck's top at 1.0, the height the car spawns
  // at.
  deck->transform().set_position({0, 0.95f, 0});
  deck->AddComponent<BoxCollider>()->set_size({6.0f, 0.1f, 8.0f});
  VehicleController& car = f.Spawn(1, {0, 1.0f, 0});
  car.SetSemiAutomatic(true);
  f.Seconds(3.0f);
  ASSERT_TRUE(car.rigidbody()->IsSleeping());
  // Nothing touches the car itself, so a body left asleep would hang at 1.0.
  deck->SetActive(false);
  f.Seconds(1.0f);
  EXPECT_NEAR(car.transform().position().y, 0.0f, 0.05f);  // dropped onto the ground
}

TEST_F(PedalTest, WheelsSpinForwardAndTheFrontOnesSteer) {
  VehicleController& car = Car(true);
  Transform* front = car.desc.wheels[1].visual.get();  // front right
  Transform* rear = car.desc.wheels[3].visual.get();
  ASSERT_TRUE(front && rear);
  f.Hold(0.0f, 1.0f);
  f.Seconds(1.0f);
  // For a level car this dot product is the sine of the steering angle, so 0.4 asks for about 24
  // degrees.
  EXPECT_GT(glm::dot(front->forward(), car.transform().right()), 0.4f);  // turned right
  EXPECT_NEAR(glm::dot(rear->forward(), car.transform().right()), 0.0f, 1e-3f);
  f.Hold(1.0f, 0.0f);
  const glm::vec3 before = rear->up();
  // Few steps keep the rotation small; from upright, more than half a turn would flip the sign
  // checked below.
  f.Step(3);
  // Rolling forward, the top of the wheel moves forward.
  EXPECT_GT(glm::dot(rear->up() - before, car.transform().forward()), 0.0f);
  EXPECT_NEAR(glm::distance(rear->position(), car.transform().TransformPoint(car.desc.wheels[3].position)), 0.0f,
              0.12f);
}

}  // namespace
}  // namespace parkade::test
