// Bodies: kinematic freeze and release, following transforms, forces, centre of mass,
// sleeping, compound shapes, raycasts and repeatable runs.
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace parkade::test {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, KinematicStopsDeadHoldsItsPoseAndFallsAgainFromRestWhenReleased) {
  GameObject* box = DynamicBox("Box", {0, 10.0f, 0});
  auto* rb = box->GetComponent<Rigidbody>();
  rb->set_velocity({5.0f, 0, 0});
  Seconds(0.5f);
  rb->set_isKinematic(true);
  // Read after the switch to kinematic, which already zeroes the velocity, so the pose is compared
  // exactly after a second of stepping.
  const glm::vec3 held = box->transform().position();
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
  Seconds(1.0f);
  EXPECT_EQ(box->transform().position(), held);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));

  rb->set_isKinematic(false);
  Seconds(0.5f);
  EXPECT_NEAR(box->transform().position().x, held.x, 1e-4f);  // no sideways speed kept
  // Free fall from rest for 0.5 s is 0.5 * 9.81 * 0.25, about 1.23 m. The tolerance leaves room
  // for the fall being computed in steps.
  EXPECT_NEAR(held.y - box->transform().position().y, 0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Ground();
  GameObject* pusher = DynamicBox("Pusher", {-2.0f, 0.5f, 0});
  pusher->GetComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* box = DynamicBox("Box", {0.5f, 0.5f, 0});
  Seconds(0.5f);
  for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
    // 0.04 m per step over 100 steps is 4 m, from x = -2 to 2. The pusher's front face ends at
    // 2.5, so the box must have its centre beyond that.
    pusher->transform().Translate({0.04f, 0, 0}, true);
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f);
  EXPECT_GT(box->transform().position().x, 2.5f);  // pushed ahead of it
  RaycastHit hit;
  // The ray asks the physics world, not the transform, so it shows that the moved body was
  // followed there as well.
  ASSERT_TRUE(Physics::Raycast({2.0f, 5.0f, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.gameObject, pusher);
}

TEST_F(RigidbodyTest, SettingADynamicBodysTransformTeleportsIt) {
  Ground();
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  Seconds(0.5f);
  // The body was resting when moved. Half a second later it must still be at the new place, not
  // pulled back to the pose the simulation had.
  box->transform().set_position({5.0f, 0.5f, 5.0f});
  Seconds(0.5f);
  EXPECT_NEAR(box->transform().position().x, 5.0f, 5e-3f);
  EXPECT_NEAR(box->transform().position().z, 5.0f, 5e-3f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, AccelerationIgnoresMassAndForceDoesNot) {
  world->set_gravity({0, 0, 0});
  GameObject* light = DynamicBox("Light", {0, 0, 0}, glm::vec3(1.0f), 1.0f);
  GameObject* heavy = DynamicBox("Heavy", {0, 0, 10.0f}, glm::vec3(1.0f), 50.0f);
  for (int i = 0; i < 50; ++i) {  // one second
    // Added again before every step, since what is added acts for one step only. At 2 m/s² for one
    // second both boxes reach 2 m/s.
    light->GetComponent<Rigidbody>()->AddAcceleration({2.0f, 0, 0});
    heavy->GetComponent<Rigidbody>()->AddAcceleration({2.0f, 0, 0});
    Step();
  }
  EXPECT_NEAR(light->GetComponent<Rigidbody>()->velocity().x, 2.0f, 1e-3f);
  EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().x, 2.0f, 1e-3f);
  for (int i = 0; i < 50; ++i) {
    // Pushes along z, so the speed left over along x does not mix with the result. 10 N for one
    // second gives 10 / 1 = 10 m/s to the light box and 10 / 50 = 0.2 m/s to the heavy one.
    light->GetComponent<Rigidbody>()->AddForce({0, 0, 10.0f});
    heavy->GetComponent<Rigidbody>()->AddForce({0, 0, 10.0f});
    Step();
  }
  EXPECT_NEAR(light->GetComponent<Rigidbody>()->velocity().z, 10.0f, 1e-2f);
  EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().z, 0.2f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceAddedBetweenStepsActsOnceThenIsCleared) {
  world->set_gravity({0, 0, 0});
  GameObject* box = DynamicBox("Box", {0, 0, 0}, glm::vec3(1.0f), 2.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->AddForce({100.0f, 0, 0});
  // One step of the force gives 100 / 2 * kFixedStep. If it were kept over the ten steps, the
  // speed would be ten times that.
  Step(10);
  EXPECT_NEAR(rb->velocity().x, 100.0f / 2.0f * Time::kFixedStep, 1e-4f);
}

TEST_F(RigidbodyTest, TorqueTurnsAndTheCentreOfMassFollowsTheColliders) {
  world->set_gravity({0, 0, 0});
  GameObject* box = GameObject::Create("Box");
  auto* rb = box->AddComponent<Rigidbody>();
  // Drag would slow the spin, and the body would fall short of the one radian the expected
  // position is worked out for.
  rb->set_angularDrag(0.0f);
  box->AddComponent<BoxCollider>()->set_center({0, 2.0f, 0});
  Step();
  // The body turns about the collider's centre, not the object's origin: one radian about z
  // swings the origin from below the centre out to (2 sin 1, 2 - 2 cos 1).
  rb->set_angularVelocity({0, 0, 1.0f});
  Seconds(1.0f);
  EXPECT_NEAR(rb->position().x, 2.0f * std::sin(1.0f), 0.01f);
  EXPECT_NEAR(rb->position().y, 2.0f - 2.0f * std::cos(1.0f), 0.01f);
  EXPECT_NEAR(box->transform().position().x, 2.0f * std::sin(1.0f), 0.01f);
}

TEST_F(RigidbodyTest, LowCentreOfMassKeepsATallBoxUpright) {
  Ground();
  auto tilted = [&](bool lowered) {
    GameObject* box = DynamicBox(lowered ? "Low" : "High", {lowered ? 5.0f : -5.0f, 1.5f, 0}, {1, 3, 1});
    auto* rb = box->GetComponent<Rigidbody>();
    // Half a width of 0.5 against a centre 1.5 up tips over past atan(0.5 / 1.5), about 18
    // degrees, so the 20 degree tilt topples the plain box. Lowered by 1.4 the centre is only 0.1
    // above the base, and the limit is about 79 degrees.
    if (lowered) rb->set_centerOfMass({0, -1.4f, 0});
    box->transform().set_eulerAngles({0, 0, 20.0f});
    return box;
  };
  GameObject* high = tilted(false);
  GameObject* low = tilted(true);
  Seconds(4.0f);
  // The dot product is the cosine of the lean: below 0.5 is more than 60 degrees over, above 0.99
  // is within about 8 degrees of upright.
  EXPECT_LT(glm::dot(high->transform().up(), glm::vec3(0, 1, 0)), 0.5f);  // toppled
  EXPECT_GT(glm::dot(low->transform().up(), glm::vec3(0, 1, 0)), 0.99f);  // stood back up
}

TEST_F(RigidbodyTest, MovedStaticColliderIsWhereItsTransformIsAndDropsWhatSleptOnIt) {
  GameObject* shelf = StaticBox("Shelf", {0, -0.5f, 0}, {2, 1, 2});
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  Seconds(4.0f);
  // An ASSERT, because the rest only means something if the box was asleep: the shelf's move has
  // to wake it before it can fall.
  ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
  shelf->transform().set_position({10.0f, -0.5f, 0});
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10.0f, 5.0f, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.gameObject, shelf);
  Seconds(0.5f);
  // The centre started at 0.5 on the shelf, so reaching -0.5 takes a fall of more than 1 m in the
  // half second.
  EXPECT_LT(box->transform().position().y, -0.5f);
}

TEST_F(RigidbodyTest, RestingBodyFallsAsleepAndWakesWhenItsSupportGoes) {
  GameObject* shelf = StaticBox("Shelf", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* box = DynamicBox("Box", {0, 0.5f, 0});
  auto* rb = box->GetComponent<Rigidbody>();
  Seconds(4.0f);
  EXPECT_TRUE(rb->IsSleeping());
  shelf->SetActive(false);
  Seconds(0.5f);
  // The box is still falling at this point, with nothing below it to come to rest on.
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_LT(box->transform().position().y, 0.0f);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
}

// The world sorts only its bodies into islands and keeps still colliders out of its per-step
// walks; removing colliders reorders the world's object list under the bodies it keeps.
TEST_F(RigidbodyTest, StackedBoxesSleepAndWakeTogetherAfterTheWorldIsReshuffled) {
  std::vector<GameObject*> posts;
  for (int i = 0; i < 6; ++i) posts.push_back(StaticBox("Post" + std::to_string(i), {20.0f + 3.0f * i, 0.5f, 0}, glm::vec3(1.0f)));
  GameObject* shelf = StaticBox("Shelf", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* bottom = DynamicBox("Bottom", {0, 0.5f, 0});
  GameObject* top = DynamicBox("Top", {0, 1.5f, 0});
  GameObject* held = DynamicBox("Held", {-20.0f, 3.0f, 0});
  Step();
  held->GetComponent<Rigidbody>()->set_isKinematic(true);  // was a dynamic body a step ago
  const float heldAt = held->transform().position().y;
  // Removes posts 0, 2 and 4, leaving gaps among the colliders that were created ahead of the
  // shelf and the boxes. Their pointers stay in the vector but are not used again.
  for (int i = 0; i < 6; i += 2) Destroy(posts[static_cast<std::size_t>(i)]);
  Seconds(4.0f);
  EXPECT_TRUE(bottom->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_TRUE(top->GetComponent<Rigidbody>()->IsSleeping());
  // Held fell for one step before it was frozen, so its height is taken after the freeze and must
  // not change at all.
  EXPECT_EQ(held->transform().position().y, heldAt);
  shelf->SetActive(false);
  Seconds(0.5f);
  EXPECT_LT(bottom->transform().position().y, 0.0f);
  // Only the bottom box touches the shelf. A top box left asleep would still hang at 1.5.
  EXPECT_LT(top->transform().position().y, 1.0f) << "the top box wakes with the one under it";
}

TEST_F(RigidbodyTest, ChildCollidersWithoutABodyAreStaticAndJoinOneWhenItIsAdded) {
  Ground();
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().set_position({0, 3.0f, 0});
  GameObject* child = GameObject::Create("Child", parent);
  child->AddComponent<BoxCollider>();
  Seconds(1.0f);
  // Compared exactly: without a body nothing may move the object, not even slightly.
  EXPECT_EQ(parent->transform().position().y, 3.0f);  // static: hangs in the air
  parent->AddComponent<Rigidbody>();
  Seconds(2.0f);
  EXPECT_NEAR(parent->transform().position().y, 0.5f, 0.02f);  // now one falling body
  // The child's collider no longer counts as an object of its own. Had it stayed in the world
  // beside the new body, there would be three.
  EXPECT_EQ(world->objectCount(), 2u);  // the ground and the body
}

TEST_F(RigidbodyTest, TimeScaleZeroRunsNoStep) {
  GameObject* box = DynamicBox("Box", {0, 5.0f, 0});
  // One step gives the box some falling speed, so a step that slipped through at time scale 0
  // would show in y.
  Step();
  const float y = box->transform().position().y;
  Time::set_timeScale(0.0f);
  Step(20);
  // The time scale is static, so it is put back before the check; the tests that follow would
  // otherwise run no steps.
  Time::set_timeScale(1.0f);
  EXPECT_EQ(box->transform().position().y, y);
}

TEST_F(RigidbodyTest, RaycastFindsTheNearestSolidAndTriggersOnlyWhenAsked) {
  Ground();
  // Fills y from 2.5 to 3.5, above the body and the ground, so a downward ray that counts triggers
  // meets it first.
  Trigger("Zone", {0, 3.0f, 0}, {2, 1, 2});
  GameObject* body = GameObject::Create("Body");
  body->transform().set_position({0, 1.0f, 0});
  body->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* part = GameObject::Create("Part", body);
  part->transform().set_localPosition({0, 0, 1.0f});
  part->AddComponent<SphereCollider>()->set_radius(0.5f);

  RaycastHit hit;
  // The direction has length 2 on purpose. The sphere's top is at 1 + 0.5 = 1.5, and the distance
  // must come out as 10 - 1.5 = 8.5 in world units, not in multiples of the direction.
  ASSERT_TRUE(Physics::Raycast({0, 10.0f, 1.0f}, {0, -2.0f, 0}, 20.0f, hit));
  EXPECT_EQ(hit.gameObject, part);
  // The hit names the object that holds the collider, while the rigidbody is the one on its
  // parent.
  EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  ASSERT_TRUE(Physics::Raycast({0, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit, true));
  EXPECT_EQ(hit.gameObject->name(), "Zone");
  ASSERT_TRUE(Physics::Raycast({5.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit));
  EXPECT_EQ(hit.gameObject->name(), "Ground");
  // From a height of 10 a reach of 5 ends at y = 5, short of the ground, and the next ray points
  // up at nothing. Both leave out the hit argument.
  EXPECT_FALSE(Physics::Raycast({5.0f, 10.0f, 0.0f}, {0, -1, 0}, 5.0f));
  EXPECT_FALSE(Physics::Raycast({5.0f, 10.0f, 0.0f}, {0, 1, 0}, 50.0f));
}

// The same tumbling pile twice, in two engines: the final poses match exactly.
TEST(PhysicsDeterminism, SamePileSameEndPose) {
  // The engine is local to the lambda, so the first run is torn down before the second starts, and
  // only plain numbers come out.
  auto run = [] {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    GameObject* g = GameObject::Create("Ground");
    g->transform().set_position({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->set_size({50, 1, 50});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
      GameObject* b = GameObject::Create("B" + std::to_string(i));
      // Small offsets in x and z and a different turn and mass for each box make the stack
      // collapse with many contacts, where a difference in the order of work would soon show.
      b->transform().set_position({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
      b->transform().set_eulerAngles({7.0f * i, 11.0f * i, 3.0f * i});
      b->AddComponent<BoxCollider>();
      b->AddComponent<Rigidbody>()->set_mass(1.0f + i);
      boxes.push_back(b);
    }
    for (int i = 0; i < 300; ++i) engine.RunFrame(Time::kFixedStep);
    std::vector<float> pose;
    for (GameObject* b : boxes) {
      const glm::vec3 p = b->transform().position();
      const glm::quat q = b->transform().rotation();
      // Seven numbers per box, position and rotation, always in the order the boxes were created.
      pose.insert(pose.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return pose;
  };
  const auto first = run();
  const auto second = run();
  // Compared without a tolerance: after 300 steps even a tiny difference counts as a failure.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace parkade::test
