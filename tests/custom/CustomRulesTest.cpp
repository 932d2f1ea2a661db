// The car's rules in the custom course, through a stand-in for the course's manager: counted
// hits that fail only while a drive runs, a rule of another scene doing nothing, and hits
// read once per step.
#include <gtest/gtest.h>

#include <string>

#include "custom/CustomRules.h"
#include "parking/CarContacts.h"
#include "parking/SceneRulesFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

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

}  // namespace
}  // namespace parkade::test
