// The chase camera, the active player vehicle and the `drive` / `car` script commands.
#include <sstream>

#include "VehicleFixture.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace parkade::test {
namespace {

class VehicleServicesTest : public ::testing::Test {
 protected:
  VehicleFixture f;
};

TEST_F(VehicleServicesTest, CameraSettlesBehindAndAboveTheCarAndStopsWhenDisabled) {
  VehicleController& car = f.Spawn(0, {0, 0, 0}, 90.0f);  // facing +x
  car.SetSemiAutomatic(true);
  car.SetSpeedLimits(20.0f, 10.0f);
  GameObject* rig = GameObject::Create("CameraRig");
  auto* cam = rig->AddComponent<VehicleCamera>();
  cam->SetTarget(&car);
  EXPECT_EQ(cam->target(), &car.gameObject());
  f.Hold(1.0f, 0.0f);
  f.Seconds(6.0f);
  f.Hold(0.0f, 0.0f, 1.0f);
  f.Seconds(4.0f);
  const glm::vec3 offset = rig->transform().position() - car.transform().position();
  // At yaw 90 the car faces +x, so behind it is -x: the offset is minus the camera's distance
  // along x and about zero along z.
  EXPECT_NEAR(offset.x, -cam->distance, 0.3f);
  EXPECT_NEAR(offset.y, cam->height, 0.1f);
  EXPECT_NEAR(offset.z, 0.0f, 0.3f);
  // A dot product above 0.9 keeps the view within about 26 degrees of +x, which leaves room for
  // the downward tilt from the camera's height.
  EXPECT_GT(glm::dot(rig->transform().forward(), glm::vec3(1, 0, 0)), 0.9f);  // looks at the car
  cam->set_enabled(false);
  const glm::vec3 parked = rig->transform().position();
  f.Hold(1.0f, 0.0f);
  f.Seconds(1.0f);
  // The car is driven again after the camera is disabled, and the comparison is exact: even a
  // small follow step would fail it.
  EXPECT_EQ(rig->transform().position(), parked);
}

TEST_F(VehicleServicesTest, PlayerCarRegistersWhenEnabledAndTheEntryEmptiesWhenItGoes) {
  VehicleController& first = f.Spawn(0);
  EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(), &first);
  VehicleController& second = f.Spawn(1, {10, 0, 0});
  EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(), &second);
  Destroy(&second.gameObject());
  f.Step();
  // The first car still exists, yet the entry becomes null: losing the active car does not hand
  // the place back to an earlier one.
  EXPECT_EQ(VehicleSceneManager::activePlayerVehicle(), nullptr);
}

// Lets commands run against the fixture's world: frames they ask for step the fixture, while
// AdvanceUntil returns at once without testing its condition or moving time. The fixture is held
// by reference and must outlive the context.
class Context final : public ScriptContext {
 public:
  explicit Context(VehicleFixture& f) : f_(f) {}
  void AdvanceFrames(int frames) override { f_.Step(frames); }
  void AdvanceUntil(const std::function<bool()>&, double, const std::string&) override {}
  float frameSeconds() const override { return Time::kFixedStep; }
  std::ostream& out() override { return out_; }

 private:
  VehicleFixture& f_;
  std::ostringstream out_;
};

TEST_F(VehicleServicesTest, DriveCommandHoldsTheControlsAndCarQueriesReadThePlayerCar) {
  InstallVehicle(f.engine, PlatformOptions{});
  Context ctx(f);
  const auto* drive = ScriptCommands::FindCommand("drive");
  const auto* car = ScriptCommands::FindQuery("car");
  // An ASSERT, because both pointers are dereferenced below and a null one has to end the test
  // here.
  ASSERT_TRUE(drive && car);
  EXPECT_THROW((*car)(ctx, {"speed"}), ScriptError);  // no player car yet

  VehicleController& vc = f.Spawn(2, {3.0f, 0, 4.0f}, 90.0f);
  vc.SetSemiAutomatic(true);
  (*drive)(ctx, {"-0.5", "0.25"});
  EXPECT_TRUE(Input::scriptDriveActive());
  // A negative first argument becomes brake: -0.5 gives brake 0.5 and throttle 0. The
  // three-argument call below sets the brake on its own, beside a throttle of 0.5.
  EXPECT_FLOAT_EQ(Input::scriptDrive().brake, 0.5f);
  EXPECT_FLOAT_EQ(Input::scriptDrive().throttle, 0.0f);
  (*drive)(ctx, {"0.5", "0", "0.2"});
  EXPECT_FLOAT_EQ(Input::scriptDrive().throttle, 0.5f);
  EXPECT_FLOAT_EQ(Input::scriptDrive().brake, 0.2f);
  // Out of range, not a number and too few arguments: each has to throw.
  EXPECT_THROW((*drive)(ctx, {"2", "0"}), ScriptError);
  EXPECT_THROW((*drive)(ctx, {"fast", "0"}), ScriptError);
  EXPECT_THROW((*drive)(ctx, {"1"}), ScriptError);

  // Answers are compared as exact text, so they are read before the two seconds of driving change
  // them; 3.0 comes back as "3".
  EXPECT_EQ((*car)(ctx, {"gear"}), "1");
  EXPECT_EQ((*car)(ctx, {"x"}), "3");
  EXPECT_EQ((*car)(ctx, {"yaw"}), "90");
  EXPECT_EQ((*car)(ctx, {"kinematic"}), "false");
  (*drive)(ctx, {"1", "0"});
  f.Seconds(2.0f);
  EXPECT_GT(std::stof((*car)(ctx, {"speed"})), 5.0f);
  // The car started at x = 3 facing +x, so this asks for more than two metres of travel.
  EXPECT_GT(std::stof((*car)(ctx, {"x"})), 5.0f);
  vc.ShiftDown();
  EXPECT_EQ((*car)(ctx, {"gear"}), "-1");
  vc.rigidbody()->set_isKinematic(true);
  EXPECT_EQ((*car)(ctx, {"kinematic"}), "true");
  EXPECT_THROW((*car)(ctx, {"colour"}), ScriptError);
  (*drive)(ctx, {"off"});
  // The script drive is held in Input, not in the car, so it lasts until it is switched off.
  EXPECT_FALSE(Input::scriptDriveActive());
}

}  // namespace
}  // namespace parkade::test
