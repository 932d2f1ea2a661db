// Where the driver's controls come from (the table in VehicleInput.h).
#include <gtest/gtest.h>

#include "platform/device/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/DriveButtonControl.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade::test {
namespace {

using Role = DriveButtonControl::Role;
using Kind = VehicleSettings::MobileController;

// Input and VehicleSettings are reached through static calls, so their state outlives the fixture;
// clearing it at both ends keeps a held key or a chosen setting out of the next test.
class VehicleInputTest : public ::testing::Test {
 protected:
  VehicleInputTest() {
    Input::Reset();
    Input::SetScriptDrive({}, false);
    VehicleSettings::Reset();
  }
  ~VehicleInputTest() override {
    Input::Reset();
    Input::SetScriptDrive({}, false);
    VehicleSettings::Reset();
  }
  // Each button gets an object of its own, so a test can hide one pedal without touching the
  // others.
  DriveButtonControl* Button(Role role) {
    auto* b = GameObject::Create("Button")->AddComponent<DriveButtonControl>();
    b->role = role;
    return b;
  }
  Engine engine;
};

TEST_F(VehicleInputTest, KeyboardArrowsAndLettersDrive) {
  Input::SetKey(Key::W, true);
  Input::SetKey(Key::Left, true);
  DriverInput in = VehicleInput::Read();
  EXPECT_EQ(in.gas, 1.0f);
  EXPECT_EQ(in.steer, -1.0f);
  Input::SetKey(Key::D, true);  // left and right together cancel
  // W is still held, so the brake has to read full with the gas key down as well.
  Input::SetKey(Key::S, true);
  Input::SetKey(Key::Space, true);
  in = VehicleInput::Read();
  EXPECT_EQ(in.steer, 0.0f);
  EXPECT_EQ(in.brake, 1.0f);
  EXPECT_TRUE(in.handbrake);
}

TEST_F(VehicleInputTest, PedalButtonsAndControllerTakeTheStrongestPress) {
  Input::SetController(0.25f, 0.4f, 0.0f);
  EXPECT_FLOAT_EQ(VehicleInput::Read().gas, 0.4f);
  EXPECT_FLOAT_EQ(VehicleInput::Read().steer, 0.25f);
  DriveButtonControl* gas = Button(Role::Gas);
  DriveButtonControl* brake = Button(Role::Brake);
  gas->SetPressed(true);
  // The press counts as 1.0 and beats the controller's 0.4, which is still set.
  EXPECT_EQ(VehicleInput::Read().gas, 1.0f);
  brake->SetPressed(true);
  EXPECT_EQ(VehicleInput::Read().brake, 1.0f);
  gas->gameObject().SetActive(false);  // a hidden pedal lets go
  // With the pedal hidden, the controller's 0.4 is the strongest gas left. The check after it
  // shows that the press itself is dropped, not just ignored.
  EXPECT_FLOAT_EQ(VehicleInput::Read().gas, 0.4f);
  EXPECT_FALSE(gas->pressed());
}

struct SteerCase {
  Kind kind;
  float expected;  // with the right arrow held, tilt 0.5 and the wheel at -0.75
};

class OnScreenSteerTest : public VehicleInputTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(OnScreenSteerTest, OnlyTheChosenKindSteers) {
  // All three sources are live at once with different values, so a wrong pick shows, and so does a
  // sum, which would be 1 + 0.5 - 0.75 = 0.75.
  Button(Role::Right)->SetPressed(true);
  Input::SetTilt(0.5f);
  VehicleSettings::set_wheelSteer(-0.75f);
  VehicleSettings::set_mobileController(GetParam().kind);
  EXPECT_FLOAT_EQ(VehicleInput::Read().steer, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OnScreenSteerTest,
                         ::testing::Values(SteerCase{Kind::TouchButtons, 1.0f}, SteerCase{Kind::Gyro, 0.5f},
                                           SteerCase{Kind::SteeringWheel, -0.75f}));

TEST_F(VehicleInputTest, ScriptDriveReplacesEverySourceWhileActive) {
  Input::SetKey(Key::Down, true);
  Button(Role::Left)->SetPressed(true);
  DriveInput s;
  s.throttle = 0.6f;
  s.steer = 0.3f;
  Input::SetScriptDrive(s, true);
  DriverInput in = VehicleInput::Read();
  EXPECT_FLOAT_EQ(in.gas, 0.6f);
  EXPECT_FLOAT_EQ(in.steer, 0.3f);
  // The held Down key alone would give 1, so 0 shows that the script's brake replaces it; taking
  // the stronger of the two would fail here.
  EXPECT_EQ(in.brake, 0.0f);
  Input::SetScriptDrive({}, false);
  in = VehicleInput::Read();
  // Neither the key nor the button was let go, so both count again once the script drive ends.
  EXPECT_EQ(in.brake, 1.0f);
  EXPECT_EQ(in.steer, -1.0f);
}

}  // namespace
}  // namespace parkade::test
