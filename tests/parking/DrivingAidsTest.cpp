// The two driving aids on a real car: the reverse-braking assist on the brake pedal, armed by
// each shift into reverse, and the car's own brake assist, which never speeds up a car that is
// backing up.
#include <gtest/gtest.h>

#include <memory>

#include "ParkingFrame.h"
#include "content/CarTemplates.h"
#include "controls/RaceTweak.h"
#include "parking/PlayerController.h"
#include "platform/device/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/DriveButtonControl.h"
#include "platform/vehicle/VehicleController.h"
#include "support/BareGround.h"

namespace parkade::test {
namespace {

class DrivingAids : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpBareGround(engine_, store_, 600);
    car_ = Instantiate(Resources::Load(CarTemplates::Path(1)));
    Frames(30);
  }
  void TearDown() override {
    Input::SetScriptDrive({}, false);
    SettingsStore::SetCurrent(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
  }
  VehicleController& Drive() { return *car_->GetComponent<VehicleController>(); }
  // Forward at `kmh`, then the pedals let go.
  void RollForwardAt(float kmh) {
    Input::SetScriptDrive({.throttle = 1.0f}, true);
    for (int i = 0; i < 1200 && Drive().forwardSpeedKmh() < kmh; ++i) Frames(1);
    Input::SetScriptDrive({}, true);
  }

  std::unique_ptr<SettingsStore> store_;
  Engine engine_;
  GameObject* car_ = nullptr;
};

// Held in reverse while the car still rolls forward at 20: pushed until the reading is 10 or
// less, then used up until the next shift into reverse.
TEST_F(DrivingAids, TheReverseAssistPushesUntilTenThenWaitsForTheNextShift) {
  auto* pedal = GameObject::Create("Brake")->AddComponent<DriveButtonControl>();
  pedal->role = DriveButtonControl::Role::Brake;
  auto* tweak = GameObject::Create("Tweak")->AddComponent<RaceTweak>();
  tweak->btn = pedal;
  RollForwardAt(20.0f);
  Drive().ShiftDown();  // reverse, still rolling forward
  Input::SetScriptDrive({}, false);
  pedal->SetPressed(true);
  const float before = Drive().speedKmh();
  Frames(3);
  const float slowedWithAssist = before - Drive().speedKmh();
  for (int i = 0; i < 600 && !tweak->oneTime; ++i) Frames(1);
  EXPECT_TRUE(tweak->oneTime);
  EXPECT_LE(Drive().speedKmh(), 10.5f);
  EXPECT_GT(slowedWithAssist, 0.0f);

  // Used up: the same again without the assist slows the car less.
  pedal->SetPressed(false);
  Drive().ShiftUp();
  RollForwardAt(20.0f);
  Drive().ShiftDown();
  Input::SetScriptDrive({}, false);
  pedal->SetPressed(true);
  const float again = Drive().speedKmh();
  Frames(3);
  EXPECT_LT(again - Drive().speedKmh(), slowedWithAssist * 0.8f) << "not re-armed without the toggle";
}

TEST_F(DrivingAids, TheBrakeAssistBrakesForwardButNeverPushesAReversingCar) {
  auto* rules = car_->GetComponent<PlayerController>();
  rules->Break = true;
  rules->breakPower = 15.0f;
  RollForwardAt(20.0f);
  Frames(10);
  EXPECT_LT(Drive().forwardSpeedKmh(), 8.0f) << "15 m/s² against a car rolling forward";

  // Backing up at 8 km/h, then coasting: the same with the assist on as with it off.
  Frames(120);
  Drive().ShiftDown();
  const auto coastBack = [&](bool assist) {
    rules->Break = assist;
    Input::SetScriptDrive({.throttle = 1.0f}, true);
    for (int i = 0; i < 600 && Drive().forwardSpeedKmh() > -8.0f; ++i) Frames(1);
    Input::SetScriptDrive({}, true);
    const float from = Drive().forwardSpeedKmh();
    Frames(20);
    const float change = Drive().forwardSpeedKmh() - from;
    Input::SetScriptDrive({.brake = 1.0f}, true);
    Frames(120);
    return change;
  };
  const float with = coastBack(true);
  const float without = coastBack(false);
  EXPECT_NEAR(with, without, 0.3f);
}

}  // namespace
}  // namespace parkade::test
