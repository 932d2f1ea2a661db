// The shared HUD, pause and settings handlers with the city's and the custom course's rows of
// the table of differences, through stand-in managers on a bare engine with a real car.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/CarTemplates.h"
#include "controls/DrivingSceneManager.h"
#include "controls/HudControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/BareGround.h"

namespace parkade::test {
namespace {

template <DrivingScene Kind>
class StandIn : public DrivingSceneManager {
 public:
  std::vector<SoundType> played;
  Ref<GameObject> recordedPanel;
  Ref<GameObject> rig;

  DrivingScene sceneKind() const override { return Kind; }
  const DrivingProfile& profile() const override {
    return Kind == DrivingScene::City ? DrivingProfile::City() : DrivingProfile::Custom();
  }
  GameObject* cameraRig() const override { return rig.get(); }
  // Both routes must lead to the fixture's one car, because the tests read the gear from that car
  // whichever profile is in use.
  VehicleController* gearCar() const override {
    if (profile().gearOnActiveVehicle) return VehicleSceneManager::activePlayerVehicle();
    return DrivingSceneManager::gearCar();
  }
  void playSound(SoundType kind) override { played.push_back(kind); }
  // A hook of the shared pause handling: the course's run expects the panel here, the city's
  // expects the reference to stay unset.
  void OnPausePanelShown() override { recordedPanel = PausePanel; }
  void Complete_fun() override {}
};

// A concrete class per scene, since Manager names the object it creates by the component's
// kTypeName.
class CityStandIn : public StandIn<DrivingScene::City> {
  PARKADE_COMPONENT(CityStandIn)
};
class CustomStandIn : public StandIn<DrivingScene::Custom> {
  PARKADE_COMPONENT(CustomStandIn)
};

// Five numbered children, "Up0" to "Up4" for "Up", stand for the states of a control; the
// vibration test looks at the one with index 1.
GameObject* Toggle(const std::string& name) {
  GameObject* g = GameObject::Create(name);
  for (int i = 0; i < 5; ++i) GameObject::Create(name + std::to_string(i), g);
  return g;
}

class ProfileDifferences : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpBareGround(engine_, store_, 100);
    car_ = Instantiate(Resources::Load(CarTemplates::Path(1)));
    engine_.RunFrame(1.0f / 60.0f);
  }
  void TearDown() override {
    // Time scale and current store are global and outlive the fixture. A test may end paused, and
    // the store pointer has to be cleared before store_ is destroyed.
    Time::set_timeScale(1.0f);
    SettingsStore::SetCurrent(nullptr);
  }
  template <class M>
  M& Manager() {
    // The new object holds the manager, so the reference is good only while that object lives.
    // Managers made in one test share the car and the store.
    GameObject* g = GameObject::Create(M::kTypeName);
    auto* m = g->AddComponent<M>();
    m->Player = car_;
    m->playerCarController = car_->GetComponent<VehicleController>();
    m->GearUPBtn = Toggle("Up");
    m->GearDownBtn = Toggle("Down");
    m->ControlPanel = GameObject::Create("HUD");
    m->PausePanel = GameObject::Create("Pause");
    m->SettingPanel = GameObject::Create("Settings");
    m->Vibratebtn = Toggle("Vibrate");
    return *m;
  }
  VehicleController& Drive() { return *car_->GetComponent<VehicleController>(); }
  Rigidbody& Body() { return *car_->GetComponent<Rigidbody>(); }

  // Declared before the engine, so it is destroyed after it: members go in reverse order.
  std::unique_ptr<SettingsStore> store_;
  Engine engine_;
  GameObject* car_ = nullptr;
};

TEST_F(ProfileDifferences, EachSceneShiftsWithItsOwnSpeedCapsAndSounds) {
  struct Case {
    bool city;
    float forward, reverse;
  };
  // Both passes use the same car. The two shifts go from forward to -1 and back to 1, so the
  // second pass starts in the gear the first one began with.
  for (const Case c : {Case{true, 50.0f, 30.0f}, Case{false, 20.0f, 10.0f}}) {
    SCOPED_TRACE(c.city ? "city" : "custom");
    // The two managers have unrelated types to the conditional operator, so both arms are cast to
    // the common base; reaching the recorded sounds below needs the cast back, chosen by the same
    // flag.
    DrivingSceneManager& m = c.city ? static_cast<DrivingSceneManager&>(Manager<CityStandIn>())
                                    : static_cast<DrivingSceneManager&>(Manager<CustomStandIn>());
    m.GearUpDown_fun();
    EXPECT_EQ(Drive().currentGear(), -1);
    EXPECT_EQ(Drive().reverseSpeedLimit(), c.reverse);
    m.GearUpDown_fun();
    EXPECT_EQ(Drive().currentGear(), 1);
    EXPECT_EQ(Drive().forwardSpeedLimit(), c.forward);
    const auto& played = c.city ? static_cast<CityStandIn&>(m).played : static_cast<CustomStandIn&>(m).played;
    EXPECT_TRUE(played.empty()) << "only the parking scene's toggle makes sounds";
  }
}

TEST_F(ProfileDifferences, TheCourseChangesVibrationWithoutAPressedControlTheCityDoesNot) {
  // With nothing selected, the handlers run as if called without a pressed control. The city goes
  // first because both write the same key: its 0 has to be read before the course stores 1.
  EventSystem::SetSelectedGameObject(nullptr);
  CityStandIn& city = Manager<CityStandIn>();
  city.Vibrate_fun();
  EXPECT_EQ(store_->GetInt("Vibrate"), 0);
  CustomStandIn& course = Manager<CustomStandIn>();
  course.Vibrate_fun();
  EXPECT_EQ(store_->GetInt("Vibrate"), 1);
  EXPECT_TRUE(course.Vibratebtn->transform().GetChild(1)->gameObject().activeSelf());
}

TEST_F(ProfileDifferences, TheCitysSettingsLeaveTheBodyFrozenTheCourseRecordsItsPausePanel) {
  CityStandIn& city = Manager<CityStandIn>();
  // Frozen by hand, so the check after the settings close shows that they left the body as it was,
  // although time runs normally again.
  Body().set_isKinematic(true);  // before the city's engine start
  city.Setting_fun();
  city.BackSetting_fun();
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  city.Pause_fun();
  city.Resume_fun();
  EXPECT_FALSE(Body().isKinematic()) << "resume always frees the body";
  EXPECT_FALSE(city.recordedPanel);

  // The city's resume has just freed the shared body, so the kinematic flag found after this pause
  // is the course's own doing.
  CustomStandIn& course = Manager<CustomStandIn>();
  course.Pause_fun();
  EXPECT_EQ(course.recordedPanel.get(), course.PausePanel.get());
  EXPECT_TRUE(Body().isKinematic());
  course.Setting_fun();
  // Set once more just before the settings close, so that only BackSetting_fun can account for the
  // body being free afterwards.
  Body().set_isKinematic(true);
  course.BackSetting_fun();
  EXPECT_FALSE(Body().isKinematic());
}

}  // namespace
}  // namespace parkade::test
