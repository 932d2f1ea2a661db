// The car's rules in the custom course and the city, through stand-ins for those scenes'
// managers that supply only what the rules need (the real managers slot in the same way):
// counted hits that fail only while a drive runs, the city's traffic health, lights and
// speed signs, and a rule of another scene doing nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "city/CityRuleHooks.h"
#include "city/CityRules.h"
#include "city/LevelHolder.h"
#include "city/TrafficLightHolder.h"
#include "content/CarTemplates.h"
#include "controls/DrivingSceneManager.h"
#include "custom/CustomRules.h"
#include "parking/CarContacts.h"
#include "parking/PlayerController.h"
#include "parking/TargetArrow.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class StandInCustom : public DrivingSceneManager {
  PARKADE_COMPONENT(StandInCustom)
 public:
  bool isComplete = true;
  Ref<GameObject> activePanel;
  int completed = 0;

  void Awake() override { Publish(); }
  DrivingScene sceneKind() const override { return DrivingScene::Custom; }
  const DrivingProfile& profile() const override { return DrivingProfile::Custom(); }
  GameObject* cameraRig() const override { return nullptr; }
  bool driveRunning() const override { return isComplete; }
  void EndDrive() override { isComplete = false; }
  void OnRunFailing() override { isComplete = false; }
  void OnFailPanelShown() override { activePanel = FailPanel; }
  void Complete_fun() override { ++completed; }
  void LateFixedUpdate() override { CarContacts::Drain(*this, CustomRules::Table()); }
};

class StandInCity : public DrivingSceneManager, public CityRuleHooks {
  PARKADE_COMPONENT(StandInCity)
 public:
  float health = 1.0f;
  Ref<Image> bar;
  Ref<GameObject> hitMessage, checkMessage, lightMessage, lightPanel;
  int completed = 0;
  int dialogs = 0;

  void Awake() override { Publish(); }
  DrivingScene sceneKind() const override { return DrivingScene::City; }
  const DrivingProfile& profile() const override { return DrivingProfile::City(); }
  GameObject* cameraRig() const override { return nullptr; }
  void Complete_fun() override { ++completed; }
  void LateFixedUpdate() override { CarContacts::Drain(*this, CityRules::Table()); }

  float& cityHealth() override { return health; }
  Image* cityHealthBar() override { return bar.get(); }
  GameObject* cityHitMessage() override { return hitMessage.get(); }
  GameObject* cityCheckMessage() override { return checkMessage.get(); }
  SpriteRef cityLevelPicture() override { return nullptr; }
  std::string cityLevelText() override { return "Level text"; }
  GameObject* cityLightMessage() override { return lightMessage.get(); }
  GameObject* cityLightPanel() override { return lightPanel.get(); }
  Routine Dialog_fun() override {
    ++dialogs;
    co_await Wait(2.0f);
  }
};

GameObject* WithChildren(const std::string& name, int n) {
  GameObject* g = GameObject::Create(name);
  for (int i = 0; i < n; ++i) GameObject::Create(name + std::to_string(i), g)->SetActive(false);
  g->SetActive(false);
  return g;
}

bool On(GameObject* g, int child) { return g->transform().GetChild(child)->gameObject().activeSelf(); }

class SceneRules : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = SettingsStore::OpenInMemory();
    SettingsStore::SetCurrent(store_.get());
    PlatformOptions headless;
    InstallPhysics(engine_, headless);
    InstallVehicle(engine_, headless);
    CarTemplates::RegisterAll();
    AnalyticsService::Clear();
    GameObject* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->set_size({400, 1, 400});
    box->set_center({0, -0.5f, 0});
  }
  void TearDown() override { SettingsStore::SetCurrent(nullptr); }

  // A real car with its rules switched on, as its scene's engine start would leave it.
  PlayerController& Car() {
    GameObject* car = Instantiate(Resources::Load(CarTemplates::Path(0)));
    engine_.RunFrame(kFrame);
    auto* rules = car->GetComponent<PlayerController>();
    rules->isCheck = true;
    return *rules;
  }
  template <class M>
  M& Manager() {
    GameObject* g = GameObject::Create(M::kTypeName);
    auto* m = g->AddComponent<M>();
    for (int i = 0; i < 4; ++i) m->countImg[static_cast<std::size_t>(i)] = GameObject::Create("Marker" + std::to_string(i));
    m->ReMaingHits = GameObject::Create("Hits")->AddComponent<Text>();
    m->ControlPanel = GameObject::Create("HUD");
    m->FailPanel = GameObject::Create("Fail");
    m->FailPanel->SetActive(false);
    m->BeforeCompletePanel = GameObject::Create("BeforeComplete");
    m->BeforeCompletePanel->SetActive(false);
    return *m;
  }
  // The running manager reads what the car has queued, as it does after a physics step.
  static void Drain() {
    if (DrivingSceneManager* m = DrivingSceneManager::Running()) m->LateFixedUpdate();
  }
  static void Hit(PlayerController& car, const std::string& tag) {
    GameObject* g = GameObject::Create("Obstacle");
    g->set_tag(tag);
    Collision c;
    c.gameObject = g;
    car.OnCollisionEnter(c);
    Drain();
  }
  static void Enter(PlayerController& car, Collider& zone) {
    car.OnTriggerEnter(zone);
    Drain();
  }
  static void Stay(PlayerController& car, Collider& zone) {
    car.OnTriggerStay(zone);
    Drain();
  }
  static void Exit(PlayerController& car, Collider& zone) {
    car.OnTriggerExit(zone);
    Drain();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) engine_.RunFrame(kFrame);
  }

  std::unique_ptr<SettingsStore> store_;
  Engine engine_;
};

// After the custom finish the hits go on counting (the rules stay on there) up to 4, but no
// longer fail the run.
TEST_F(SceneRules, CustomHitsFailOnlyWhileADriveRuns) {
  struct Case {
    bool finishFirst;
    bool fails;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.finishFirst ? "after the finish" : "while driving");
    StandInCustom& m = Manager<StandInCustom>();
    PlayerController& car = Car();
    AnalyticsService::Clear();
    if (c.finishFirst) {
      Hit(car, "Target");
      EXPECT_EQ(m.completed, 1);
      EXPECT_TRUE(m.BeforeCompletePanel->activeSelf());
      EXPECT_TRUE(car.isCheck) << "the custom finish leaves the rules on";
    }
    for (int i = 0; i < 5; ++i) Hit(car, "Obstacle");
    EXPECT_EQ(m.RemaingCount, 4);
    EXPECT_EQ(m.ReMaingHits->text, "4");
    Hit(car, "hitTags");  // a parking obstacle means nothing here
    EXPECT_EQ(m.RemaingCount, 4);
    Seconds(2.1);
    EXPECT_EQ(m.FailPanel->activeSelf(), c.fails);
    EXPECT_EQ(m.activePanel.get() == m.FailPanel.get(), c.fails);
    const bool sent = !AnalyticsService::Events().empty() && AnalyticsService::Events().back() == "Custom FailLevel";
    EXPECT_EQ(sent, c.fails);
    Time::set_timeScale(1.0f);
    Destroy(&m.gameObject());
    Destroy(&car.gameObject());
    engine_.RunFrame(kFrame);
  }
}

// Each traffic hit takes 0.1 off the health in single precision; the tenth leaves it just
// below zero and fails the run, whose event goes out when the panel opens.
TEST_F(SceneRules, TheTenthTrafficHitFailsTheCityRun) {
  StandInCity& city = Manager<StandInCity>();
  city.bar = GameObject::Create("Bar")->AddComponent<Image>();
  city.hitMessage = GameObject::Create("Hit");
  PlayerController& car = Car();
  for (int i = 1; i <= 9; ++i) Hit(car, "Trafic");
  EXPECT_GT(city.health, 0.0f);
  EXPECT_FLOAT_EQ(city.bar->fillAmount, city.health);
  EXPECT_TRUE(city.hitMessage->activeSelf());
  EXPECT_EQ(city.dialogs, 9);
  Seconds(2.5);
  EXPECT_FALSE(city.FailPanel->activeSelf());
  Hit(car, "Trafic");
  EXPECT_LE(city.health, 0.0f);
  EXPECT_FALSE(car.isCheck);
  EXPECT_FALSE(city.ControlPanel->activeSelf());
  EXPECT_TRUE(AnalyticsService::Events().empty()) << "not at the hit";
  Seconds(2.1);
  EXPECT_TRUE(city.FailPanel->activeSelf());
  EXPECT_EQ(AnalyticsService::Events(), std::vector<std::string>{"City FailLevel"});
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(car.myRigidBody->isKinematic());
  Time::set_timeScale(1.0f);
}

TEST_F(SceneRules, LeavingALightPaysOnGreenFinesOnRedAndBringsItsSignalsBack) {
  StandInCity& city = Manager<StandInCity>();
  city.lightMessage = WithChildren("LightMessage", 4);
  city.lightPanel = WithChildren("LightPanel", 3);
  city.lightPanel->SetActive(true);
  PlayerController& car = Car();
  GameObject* light = GameObject::Create("Light");
  light->set_tag("light");
  auto* zone = light->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  auto* holder = light->AddComponent<TrafficLightHolder>();
  holder->red = GameObject::Create("Red");
  holder->yellow = GameObject::Create("Yellow");
  holder->green = GameObject::Create("Green");
  GameObject* signal = GameObject::Create("Signal");
  signal->AddComponent<BoxCollider>();
  holder->signals = {signal};

  struct Case {
    TrafficLightHolder::Lamp lamp;
    int coins;
    int panelChild;
  };
  const Case cases[] = {{TrafficLightHolder::Lamp::Red, -35, 0},
                        {TrafficLightHolder::Lamp::Green, 35, 2},
                        {TrafficLightHolder::Lamp::Yellow, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lamp));
    holder->red->SetActive(c.lamp == TrafficLightHolder::Lamp::Red);
    holder->yellow->SetActive(c.lamp == TrafficLightHolder::Lamp::Yellow);
    holder->green->SetActive(c.lamp == TrafficLightHolder::Lamp::Green);
    store_->SetInt("TotalCoins", 100);
    city.lightMessage->SetActive(false);
    Enter(car, *zone);
    EXPECT_FALSE(signal->GetComponent<BoxCollider>()->enabled());
    Stay(car, *zone);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(On(city.lightPanel.get(), i), i == c.panelChild);
    Exit(car, *zone);
    EXPECT_EQ(store_->GetInt("TotalCoins"), 100 + c.coins);
    EXPECT_EQ(city.lightMessage->activeSelf(), c.coins != 0);
    if (c.coins < 0) {
      EXPECT_TRUE(On(city.lightMessage.get(), 0) && On(city.lightMessage.get(), 2));
    }
    if (c.coins > 0) {
      EXPECT_TRUE(On(city.lightMessage.get(), 1) && On(city.lightMessage.get(), 3));
    }
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(On(city.lightPanel.get(), i));
    Seconds(9.5);
    EXPECT_FALSE(signal->GetComponent<BoxCollider>()->enabled()) << "still off 9.5 s after leaving";
    Seconds(0.6);
    EXPECT_TRUE(signal->GetComponent<BoxCollider>()->enabled());
  }
}

// Above 30 km/h on either sign costs 35 coins; at a stand nothing happens.
TEST_F(SceneRules, SpeedSignsFineOnlyAFastCar) {
  StandInCity& city = Manager<StandInCity>();
  city.checkMessage = WithChildren("Message", 2);
  city.checkMessage->transform().GetChild(0)->gameObject().AddComponent<Text>();
  PlayerController& car = Car();
  city.Player = &car.gameObject();
  GameObject* sign = GameObject::Create("Sign");
  sign->set_tag("speed30");
  auto* zone = sign->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  store_->SetInt("TotalCoins", 50);
  Enter(car, *zone);
  EXPECT_EQ(store_->GetInt("TotalCoins"), 50);
  EXPECT_FALSE(city.checkMessage->activeSelf());
  Input::SetScriptDrive({.throttle = 1.0f}, true);
  for (int i = 0; i < 1200 && car.myDRVComponent->speedKmh() < 40.0f; ++i) engine_.RunFrame(kFrame);
  Input::SetScriptDrive({}, false);
  ASSERT_GT(car.myDRVComponent->speedKmh(), 30.0f);
  sign->set_tag("speed50");
  Enter(car, *zone);
  EXPECT_EQ(store_->GetInt("TotalCoins"), 15);
  EXPECT_TRUE(city.checkMessage->activeSelf());
  EXPECT_EQ(city.checkMessage->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "Level text");
}

TEST_F(SceneRules, CheckpointsLeadTheArrowOnAndTheLastOneLeavesIt) {
  Manager<StandInCity>();
  PlayerController& car = Car();
  GameObject* level = GameObject::Create("CityLevel");
  auto* holder = level->AddComponent<LevelHolder>();
  for (int i = 0; i < 3; ++i) {
    GameObject* cp = GameObject::Create("CheckPoint" + std::to_string(i), level);
    GameObject::Create("Sign", cp);
    GameObject::Create("Effect", cp);
    cp->SetActive(false);
    holder->checkPoint.emplace_back(cp);
  }
  auto* arrow = GameObject::Create("Arrow")->AddComponent<TargetArrow>();
  engine_.RunFrame(kFrame);
  ASSERT_TRUE(holder->checkPoint[0]->activeSelf());
  GameObject* trigger = GameObject::Create("CP");
  trigger->set_tag("CheckPoint");
  auto* zone = trigger->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  Enter(car, *zone);
  EXPECT_FALSE(holder->checkPoint[0]->activeSelf());
  EXPECT_TRUE(holder->checkPoint[1]->activeSelf());
  EXPECT_EQ(arrow->target.get(), &holder->checkPoint[1]->transform());
  Enter(car, *zone);
  Enter(car, *zone);
  EXPECT_EQ(holder->count, 3);
  EXPECT_FALSE(holder->checkPoint[2]->activeSelf());
  EXPECT_EQ(arrow->target.get(), &holder->checkPoint[2]->transform()) << "the arrow keeps its last target";
}

TEST_F(SceneRules, ARuleOfAnotherSceneDoesNothing) {
  StandInCustom& custom = Manager<StandInCustom>();
  PlayerController& car = Car();
  store_->SetInt("TotalCoins", 20);
  Hit(car, "Trafic");    // a city rule in the custom course
  Hit(car, "Complete");  // the city finish
  Hit(car, "Finish");    // the parking finish
  GameObject* reset = GameObject::Create("Reset");
  reset->set_tag("Point");
  auto* zone = reset->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  Enter(car, *zone);
  EXPECT_EQ(store_->GetInt("TotalCoins"), 20);
  EXPECT_EQ(custom.completed, 0);
  EXPECT_FALSE(car.myRigidBody->isKinematic());
  EXPECT_TRUE(car.isCheck);
}

// The car only queues what it touches; the manager reads it after the step. A light whose
// trigger is turned off under the car is an exit like any other: nothing is paid inside the
// call that turned it off, and the next step pays it once.
TEST_F(SceneRules, ALightTurnedOffUnderTheCarPaysAfterTheStepNotInsideTheCall) {
  StandInCity& city = Manager<StandInCity>();
  city.lightMessage = WithChildren("LightMessage", 4);
  city.lightPanel = WithChildren("LightPanel", 3);
  PlayerController& car = Car();
  GameObject* light = GameObject::Create("Light");
  light->set_tag("light");
  light->transform().set_position(car.transform().position());
  auto* zone = light->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  zone->set_size({12, 6, 12});
  auto* holder = light->AddComponent<TrafficLightHolder>();
  holder->green = GameObject::Create("Green");
  store_->SetInt("TotalCoins", 100);
  Seconds(0.2);
  ASSERT_TRUE(On(city.lightPanel.get(), 2)) << "inside on green";
  ASSERT_TRUE(car.queuedContacts().empty()) << "the manager read the step's contacts";

  zone->set_enabled(false);
  EXPECT_EQ(store_->GetInt("TotalCoins"), 100) << "no rule runs inside the call";
  ASSERT_EQ(car.queuedContacts().size(), 1u);
  EXPECT_EQ(car.queuedContacts()[0].phase, ContactPhase::Exit);
  EXPECT_EQ(car.queuedContacts()[0].tag, "light");
  Seconds(0.1);
  EXPECT_EQ(store_->GetInt("TotalCoins"), 135);
  EXPECT_TRUE(city.lightMessage->activeSelf());
  EXPECT_FALSE(On(city.lightPanel.get(), 2));
}

// Hits are read once per step, not when they come; a contact whose object went before the
// step is dropped.
TEST_F(SceneRules, QueuedHitsWaitForTheStepAndAGoneObjectIsDropped) {
  StandInCustom& m = Manager<StandInCustom>();
  PlayerController& car = Car();
  auto touch = [&](const char* name) {
    GameObject* g = GameObject::Create(name);
    g->set_tag("Obstacle");
    Collision c;
    c.gameObject = g;
    car.OnCollisionEnter(c);
    return g;
  };
  touch("Wall");
  touch("Cone");
  EXPECT_EQ(m.RemaingCount, 0) << "queued, not yet read";
  Seconds(0.1);
  EXPECT_EQ(m.RemaingCount, 2);
  EXPECT_TRUE(car.queuedContacts().empty());

  Destroy(touch("Gone"));
  engine_.RunFrame(0.001f);  // too short for a step: the object goes first
  Seconds(0.1);
  EXPECT_EQ(m.RemaingCount, 2);
  EXPECT_TRUE(car.queuedContacts().empty());
}

// A trigger named "E2" stops the car dead in any scene, and its tag's own rule still runs.
TEST_F(SceneRules, ATriggerNamedE2StopsTheCarAndItsTagStillCounts) {
  StandInCity& city = Manager<StandInCity>();
  city.checkMessage = WithChildren("Message", 2);
  PlayerController& car = Car();
  store_->SetInt("TotalCoins", 10);
  GameObject* stop = GameObject::Create("E2");
  stop->set_tag("Point");
  auto* zone = stop->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  Enter(car, *zone);
  EXPECT_TRUE(car.myRigidBody->isKinematic());
  EXPECT_EQ(store_->GetInt("TotalCoins"), 45) << "the marked point pays too";

  car.myRigidBody->set_isKinematic(false);
  stop->set_name("E3");
  Enter(car, *zone);
  EXPECT_FALSE(car.myRigidBody->isKinematic()) << "by name only";
  EXPECT_EQ(store_->GetInt("TotalCoins"), 80);
}

// Outside the driving scenes nobody reads the queue; the car keeps nothing from step to step.
TEST_F(SceneRules, WithNoDrivingManagerTheCarKeepsNoContacts) {
  PlayerController& car = Car();
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().set_position(car.transform().position());
  auto* box = zone->AddComponent<BoxCollider>();
  box->set_isTrigger(true);
  box->set_size({12, 6, 12});
  Seconds(1.0);
  EXPECT_TRUE(car.queuedContacts().empty());
}

}  // namespace
}  // namespace parkade::test
