// Trigger volumes: enter once, stay every step inside, exit on leaving, and exit when the
// trigger or the visitor goes away while inside.
#include "PhysicsFixture.h"

namespace parkade::test {
namespace {

class TriggerEventsTest : public PhysicsFixture {
 protected:
  // A kinematic visitor carried along x through a 2 m trigger at the origin.
  void SetUp() override {
    zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zoneLog = zone->AddComponent<ContactLog>();
    visitor = DynamicBox("Visitor", {-3.0f, 0, 0}, {0.5f, 0.5f, 0.5f});
    visitor->GetComponent<Rigidbody>()->set_isKinematic(true);
    log = visitor->AddComponent<ContactLog>();
  }
  // Moves the visitor by dx per step.
  void Carry(float dx, int steps) {
    for (int i = 0; i < steps; ++i) {
      visitor->transform().Translate({dx, 0, 0}, true);
      Step();
    }
  }
  GameObject* zone = nullptr;
  GameObject* visitor = nullptr;
  ContactLog* zoneLog = nullptr;
  ContactLog* log = nullptr;
};

TEST_F(TriggerEventsTest, PassingThroughEntersOnceStaysWhileInsideAndExitsOnce) {
  Carry(0.1f, 60);  // from x = -3 to +3
  EXPECT_EQ(log->triggerEnters, 1);
  EXPECT_EQ(log->triggerExits, 1);
  EXPECT_EQ(zoneLog->triggerEnters, 1);
  EXPECT_EQ(zoneLog->triggerExits, 1);
  EXPECT_EQ(log->lastOther, "Zone");
  EXPECT_EQ(zoneLog->lastOther, "Visitor");
  // Inside while the half-metre box overlaps the 2 m zone: about 2.5 m of 0.1 m steps.
  EXPECT_GE(log->stays, 22);
  EXPECT_LE(log->stays, 26);
  EXPECT_EQ(log->enters, 0);  // a trigger never reports a collision
}

struct LeaveCase {
  const char* name;
  void (*leave)(GameObject* zone, GameObject* visitor);
  bool visitorHears;
  bool zoneHears;
};

class TriggerLeaveTest : public TriggerEventsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, GoingAwayInsideIsAnExitHeardAtOnce) {
  Carry(0.1f, 30);  // the visitor is at the zone's centre
  ASSERT_EQ(log->triggerEnters, 1);
  GetParam().leave(zone, visitor);
  EXPECT_EQ(log->triggerExits, GetParam().visitorHears ? 1 : 0);
  EXPECT_EQ(zoneLog->triggerExits, GetParam().zoneHears ? 1 : 0);
  const int staysBefore = zoneLog->stays + log->stays;
  Step(5);
  EXPECT_EQ(zoneLog->stays + log->stays, staysBefore);
  EXPECT_EQ(zoneLog->triggerExits, GetParam().zoneHears ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"TriggerDisabled",
                  [](GameObject* z, GameObject*) { z->GetComponent<BoxCollider>()->set_enabled(false); },
                  true, true},
        LeaveCase{"TriggerObjectDeactivated", [](GameObject* z, GameObject*) { z->SetActive(false); },
                  true, false},
        LeaveCase{"VisitorColliderDisabled",
                  [](GameObject*, GameObject* v) { v->GetComponent<BoxCollider>()->set_enabled(false); },
                  true, true},
        LeaveCase{"VisitorDeactivated", [](GameObject*, GameObject* v) { v->SetActive(false); }, false,
                  true},
        LeaveCase{"VisitorBodyDisabled",
                  [](GameObject*, GameObject* v) { v->GetComponent<Rigidbody>()->set_enabled(false); },
                  true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, DestroyedTriggerIsAnExitAndReenabledOneIsANewEntry) {
  Carry(0.1f, 30);
  ASSERT_EQ(log->triggerEnters, 1);
  zone->GetComponent<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(log->triggerExits, 1);
  zone->GetComponent<BoxCollider>()->set_enabled(true);
  Step();
  EXPECT_EQ(log->triggerEnters, 2);
  Destroy(zone);
  Step();  // destroyed at the end of the frame
  EXPECT_EQ(log->triggerExits, 2);
}

TEST_F(TriggerEventsTest, SolidTurnedTriggerLetsABodyThroughAndBackToSolidHoldsIt) {
  GameObject* floor = StaticBox("Floor", {10.0f, -0.5f, 0}, {4, 1, 4});
  GameObject* box = DynamicBox("Box", {10.0f, 0.5f, 0}, {1, 1, 1});
  auto* boxLog = box->AddComponent<ContactLog>();
  Seconds(1.0f);
  ASSERT_EQ(boxLog->enters, 1);
  floor->GetComponent<BoxCollider>()->set_isTrigger(true);
  EXPECT_EQ(boxLog->exits, 1);
  Step();
  EXPECT_EQ(boxLog->triggerEnters, 1);
  Seconds(1.0f);
  EXPECT_LT(box->transform().position().y, -1.5f);  // fell through
  EXPECT_EQ(boxLog->triggerExits, 1);

  box->transform().set_position({10.0f, 2.0f, 0});
  box->GetComponent<Rigidbody>()->set_velocity({0, 0, 0});
  floor->GetComponent<BoxCollider>()->set_isTrigger(false);
  Seconds(2.0f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(boxLog->enters, 2);
}

TEST_F(TriggerEventsTest, StaticTriggerDoesNotSeeStaticColliders) {
  StaticBox("Wall", {0, 0, 0}, {1, 1, 1});  // overlaps the zone
  Step(3);
  EXPECT_EQ(zoneLog->triggerEnters, 0);
}

}  // namespace
}  // namespace parkade::test
