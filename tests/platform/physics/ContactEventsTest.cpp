// Solid contacts: one enter per touch, an exit when the touch ends, heard on both sides and
// by the body's object when a child collider touches.
#include "PhysicsFixture.h"

namespace parkade::test {
namespace {

class ContactEventsTest : public PhysicsFixture {};

TEST_F(ContactEventsTest, RestingBodyTouchesOnceUntilLiftedAndAgainWhenItLandsAgain) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* box = DynamicBox("Box", {0, 1.0f, 0});
  auto* log = box->AddComponent<ContactLog>();

  Seconds(3.0f);  // falls, lands, settles
  EXPECT_EQ(log->enters, 1);
  EXPECT_EQ(log->exits, 0);
  EXPECT_EQ(groundLog->enters, 1);
  EXPECT_EQ(log->lastOther, "Ground");
  EXPECT_EQ(groundLog->lastOther, "Box");

  box->transform().set_position({0, 3.0f, 0});  // lifted from code
  Step();
  EXPECT_EQ(log->exits, 1);
  EXPECT_EQ(groundLog->exits, 1);

  Seconds(3.0f);
  EXPECT_EQ(log->enters, 2);
  EXPECT_EQ(log->exits, 1);
}

TEST_F(ContactEventsTest, CollisionDescribesTheOtherSideAndPointsAwayFromIt) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* box = DynamicBox("Box", {2.0f, 0.8f, 0});
  auto* log = box->AddComponent<ContactLog>();
  Seconds(1.0f);
  ASSERT_EQ(log->enters, 1);
  EXPECT_EQ(log->last.gameObject, ground);
  EXPECT_EQ(log->last.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(log->last.rigidbody, nullptr);
  EXPECT_GT(log->last.normal.y, 0.9f);  // the ground pushes the box up
  EXPECT_LT(log->last.relativeVelocity.y, -1.0f);  // it was falling onto the ground
  EXPECT_NEAR(log->last.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(log->last.point.x, 2.0f, 0.6f);
  ASSERT_EQ(groundLog->enters, 1);
  EXPECT_EQ(groundLog->last.rigidbody, box->GetComponent<Rigidbody>());
  EXPECT_LT(groundLog->last.normal.y, -0.9f);
}

TEST_F(ContactEventsTest, BodyHearsItsChildCollidersAndTouchesWithTwoOfThemCountOnce) {
  Ground();
  GameObject* car = GameObject::Create("Car");
  car->transform().set_position({0, 0.6f, 0});
  car->AddComponent<Rigidbody>()->set_mass(100.0f);
  auto* rootLog = car->AddComponent<ContactLog>();
  GameObject* colliders = GameObject::Create("Colliders", car);
  GameObject* front = GameObject::Create("Front", colliders);
  front->transform().set_localPosition({0, 0, 1.0f});
  front->AddComponent<BoxCollider>()->set_size({1, 1, 1});
  auto* frontLog = front->AddComponent<ContactLog>();
  GameObject* back = GameObject::Create("Back", colliders);
  back->transform().set_localPosition({0, 0, -1.0f});
  back->AddComponent<BoxCollider>()->set_size({1, 1, 1});
  auto* backLog = back->AddComponent<ContactLog>();

  Seconds(2.0f);  // both boxes rest on the ground
  EXPECT_EQ(rootLog->enters, 1);
  EXPECT_EQ(rootLog->exits, 0);
  EXPECT_EQ(frontLog->enters + backLog->enters, 1);  // the collider that touched first
  EXPECT_NEAR(car->transform().position().y, 0.5f, 0.02f);
}

TEST_F(ContactEventsTest, PushingAgainstAWallIsOneTouchAndBackingOffEndsIt) {
  Ground();
  StaticBox("Wall", {3.0f, 1.0f, 0}, {1, 2, 4});
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  auto* rb = box->GetComponent<Rigidbody>();
  auto* log = box->AddComponent<ContactLog>();
  Seconds(0.5f);
  const int groundTouches = log->enters;
  for (int i = 0; i < 150; ++i) {  // 3 s of shoving into the wall
    rb->AddForce({60.0f, 0, 0});  // less than the weight: it does not climb the wall
    Step();
  }
  EXPECT_EQ(log->enters, groundTouches + 1);
  EXPECT_EQ(log->exits, 0);
  EXPECT_EQ(log->lastOther, "Wall");
  rb->set_velocity({-3.0f, 0, 0});
  Seconds(0.5f);
  EXPECT_EQ(log->exits, 1);
  EXPECT_EQ(log->enters, groundTouches + 1);
}

TEST_F(ContactEventsTest, DisablingAColliderEndsItsTouchAtOnce) {
  GameObject* ground = Ground();
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  auto* log = box->AddComponent<ContactLog>();
  Seconds(1.0f);
  ASSERT_EQ(log->enters, 1);
  ground->GetComponent<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(log->exits, 1);  // heard during the call, before any step
  Seconds(0.5f);
  EXPECT_LT(box->transform().position().y, 0.0f);  // nothing holds it up now
}

}  // namespace
}  // namespace parkade::test

namespace parkade::test {
namespace {

// What a lift does when the car touches it: the handler turns the lift's collider into a
// trigger, freezes its own body, rides along, and starts a routine, all while events are
// being delivered.
class Rider : public Behaviour {
  PARKADE_COMPONENT(Rider)
 public:
  bool arrived = false;
  int enters = 0, exits = 0, triggerEnters = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    if (c.gameObject->name() != "Lift") return;
    c.collider->set_isTrigger(true);
    GetComponent<Rigidbody>()->set_isKinematic(true);
    transform().SetParent(&c.gameObject->transform(), true);
    StartCoroutine(Arrive());
  }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void OnTriggerEnter(Collider&) override { ++triggerEnters; }

 private:
  Routine Arrive() {
    co_await Wait(0.5f);
    arrived = true;
  }
};

class ReentrantHandlerTest : public PhysicsFixture {};

TEST_F(ReentrantHandlerTest, HandlersMayRearrangeTheWorldWhileEventsAreDelivered) {
  GameObject* lift = StaticBox("Lift", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* box = DynamicBox("Box", {0, 1.0f, 0});
  auto* rider = box->AddComponent<Rider>();
  Seconds(1.0f);
  EXPECT_EQ(rider->enters, 1);
  EXPECT_EQ(rider->exits, 1);  // the lift's solid collider went away under it
  EXPECT_EQ(rider->triggerEnters, 1);  // and came back as a trigger it sits in
  EXPECT_TRUE(rider->arrived);
  const glm::vec3 offset = box->transform().position() - lift->transform().position();
  for (int i = 0; i < 50; ++i) {
    lift->transform().Translate({0, 0.02f, 0}, true);
    Step();
  }
  EXPECT_NEAR(glm::distance(box->transform().position() - lift->transform().position(), offset), 0.0f, 1e-4f);
  EXPECT_EQ(rider->enters, 1);
}

}  // namespace
}  // namespace parkade::test
