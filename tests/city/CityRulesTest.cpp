// The car's rules in the city, through a stand-in for the city's manager: the traffic health,
// the lights, the speed signs, the checkpoints, and a light turned off or a stop met under
// the car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityRuleHooks.h"
#include "city/CityRules.h"
#include "city/LevelHolder.h"
#include "city/TrafficLightHolder.h"
#include "parking/CarContacts.h"
#include "parking/SceneRulesFixture.h"
#include "parking/TargetArrow.h"
#include "platform/device/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade::test {
namespace {

// Feeds the city's rules from plain fields a test can set and read: health, its bar, the message
// objects and the lamp panel. Contacts come from the fixture's Enter, Stay, Exit and Hit helpers
// or, where a test lets physics run, from the car's own queue, which LateFixedUpdate drains
// through the city's rule table. Results are then read from the same fields, from the coins in the
// store and from the two call counters.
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
  // Takes the contacts the car has queued and runs them against the city's rules. Tests that let
  // time pass depend on it: without this call the queue would never empty and no coins would be
  // paid.
  void LateFixedUpdate() override { CarContacts::Drain(*this, CityRules::Table()); }

  // Returned by reference, so a rule that takes health off changes the field the tests read.
  float& cityHealth() override { return health; }
  Image* cityHealthBar() override { return bar.get(); }
  GameObject* cityHitMessage() override { return hitMessage.get(); }
  GameObject* cityCheckMessage() override { return checkMessage.get(); }
  SpriteRef cityLevelPicture() override { return nullptr; }
  std::string cityLevelText() override { return "Level text"; }
  GameObject* cityLightMessage() override { return lightMessage.get(); }
  GameObject* cityLightPanel() override { return lightPanel.get(); }
  // The count goes up before the first wait, so a dialog is counted without its two seconds having
  // to pass.
  Routine Dialog_fun() override {
    ++dialogs;
    co_await Wait(2.0f);
  }
};

// Children are created in index order, so GetChild(i) finds the one named with i. Each starts
// turned off, which means a child found on later was turned on after this call.
GameObject* WithChildren(const std::string& name, int n) {
  GameObject* g = GameObject::Create(name);
  for (int i = 0; i < n; ++i) GameObject::Create(name + std::to_string(i), g)->SetActive(false);
  g->SetActive(false);
  return g;
}

// Reads the child's own flag and not its state in the hierarchy, so a lamp counts as on even while
// the panel that holds it is hidden.
bool On(GameObject* g, int child) { return g->transform().GetChild(child)->gameObject().activeSelf(); }

// Each traffic hit takes 0.1 off the health in single precision; the tenth leaves it just
// below zero and fails the run, whose event goes out when the panel opens.
TEST_F(SceneRules, TheTenthTrafficHitFailsTheCityRun) {
  StandInCity& city = Manager<StandInCity>();
  city.bar = GameObject::Create("Bar")->AddComponent<Image>();
  city.hitMessage = GameObject::Create("Hit");
  PlayerController& car = Car();
  // Nine hits leave about 0.1 of the health, so the run must still be going, with the bar filled
  // to the same value.
  for (int i = 1; i <= 9; ++i) Hit(car, "Trafic");
  EXPECT_GT(city.health, 0.0f);
  EXPECT_FLOAT_EQ(city.bar->fillAmount, city.health);
  EXPECT_TRUE(city.hitMessage->activeSelf());
  EXPECT_EQ(city.dialogs, 9);
  // Longer than the 2.1 seconds in which the panel opens after the tenth hit, so a run wrongly
  // failed at the ninth would show its panel here.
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
  // The failure stopped the time scale, which is global; setting it back keeps the freeze from
  // outliving this test.
  Time::set_timeScale(1.0f);
}

// One light is passed three times, once for each lamp. Entering switches the signal's collider
// off, staying shows the matching lamp on the panel, and leaving settles the coins, clears the
// panel and starts the wait after which the collider returns.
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
  // The last number is the lamp's position on the panel, red 0, yellow 1, green 2, and not the
  // row's. From 100 coins the three passes end at 65, 135 and 100.
  const Case cases[] = {{TrafficLightHolder::Lamp::Red, -35, 0},
                        {TrafficLightHolder::Lamp::Green, 35, 2},
                        {TrafficLightHolder::Lamp::Yellow, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lamp));
    holder->red->SetActive(c.lamp == TrafficLightHolder::Lamp::Red);
    holder->yellow->SetActive(c.lamp == TrafficLightHolder::Lamp::Yellow);
    holder->green->SetActive(c.lamp == TrafficLightHolder::Lamp::Green);
    store_->SetInt("TotalCoins", 100);
    // Hidden by hand because the pass before may have left it on. Yellow pays nothing, so there
    // the message must still be hidden after the exit.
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
    // The two waits bracket the collider's return between 9.5 and 10.1 seconds after the exit.
    // Running past it also lets the next pass begin with the collider on, so that its check on
    // entering means something.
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
  // The message's first child needs a Text for the level text to be written into; the last check
  // reads it back.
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
  // Stops at 40 km/h to leave a margin over the 30 the fine needs. The frame limit ends the loop
  // even if the car never gets that fast, and the assertion after it then reports the failure.
  for (int i = 0; i < 1200 && car.myDRVComponent->speedKmh() < 40.0f; ++i) engine_.RunFrame(kFrame);
  Input::SetScriptDrive({}, false);
  ASSERT_GT(car.myDRVComponent->speedKmh(), 30.0f);
  // The same zone becomes the other sign. The car was let go at about 40 km/h, under the 50 in the
  // tag, and is still fined: 50 coins less 35 leaves 15.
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
    // All start hidden, so finding the first one on after a frame shows that starting the level
    // turned it on.
    cp->SetActive(false);
    holder->checkPoint.emplace_back(cp);
  }
  auto* arrow = GameObject::Create("Arrow")->AddComponent<TargetArrow>();
  engine_.RunFrame(kFrame);
  ASSERT_TRUE(holder->checkPoint[0]->activeSelf());
  // A single trigger plays all three checkpoints. It is not in the holder's list, so progress has
  // to come from the holder's count and not from which trigger was touched.
  GameObject* trigger = GameObject::Create("CP");
  trigger->set_tag("CheckPoint");
  auto* zone = trigger->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  Enter(car, *zone);
  EXPECT_FALSE(holder->checkPoint[0]->activeSelf());
  EXPECT_TRUE(holder->checkPoint[1]->activeSelf());
  EXPECT_EQ(arrow->target.get(), &holder->checkPoint[1]->transform());
  // The count goes from 1 to 2 and then to 3. The last index is 2, so the final entry hides its
  // checkpoint and has no next one to show or point at.
  Enter(car, *zone);
  Enter(car, *zone);
  EXPECT_EQ(holder->count, 3);
  EXPECT_FALSE(holder->checkPoint[2]->activeSelf());
  EXPECT_EQ(arrow->target.get(), &holder->checkPoint[2]->transform()) << "the arrow keeps its last target";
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
  // The zone is laid over the standing car, so physics itself reports the contact and the real
  // queue is used instead of the fixture's Enter.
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

  // Turning the collider off queues the exit at once, but the coins stay at 100 until a later step
  // drains it. A second payment would show as 170 instead of 135.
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

  // The car is freed by hand and the trigger renamed while its tag stays the same. The car must
  // now stay free, yet the tag pays again: 10, then 45, then 80 coins.
  car.myRigidBody->set_isKinematic(false);
  stop->set_name("E3");
  Enter(car, *zone);
  EXPECT_FALSE(car.myRigidBody->isKinematic()) << "by name only";
  EXPECT_EQ(store_->GetInt("TotalCoins"), 80);
}

}  // namespace
}  // namespace parkade::test
