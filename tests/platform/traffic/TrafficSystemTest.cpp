// The traffic system in a running engine: bodies for the simulated cars, switched off and on,
// and the script commands that read and steer it.
#include <sstream>

#include <gtest/gtest.h>

#include "CityFixtures.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/TrafficCarRig.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/StillScript.h"

namespace parkade {
namespace {

// The constructor builds one running engine per test, and net_ is shared with the traffic system,
// so a clock set through net_ is the one that the script queries read.
class TrafficSystemTest : public ::testing::Test {
 protected:
  // The look is built in the template scene because it carries the same tag as the simulated
  // bodies. It must stay out of the tag searches below, which expect 6 bodies for 6 cars, not 7.
  TrafficSystemTest() {
    engine_.AddSystem(std::make_unique<PhysicsWorld>());
    InstallTraffic(engine_, PlatformOptions{});
    net_ = std::make_shared<CityNetwork>(CityMapLoader::Parse(testing_city::Crossroads(), "x.json"));
    engine_.WithCreationScene(engine_.templateScene(), [&] { look_ = Look(); });
    GameObject* g = GameObject::Create("Traffic");
    system_ = g->AddComponent<TrafficSystem>();
    system_->network = net_;
    system_->templates = {look_};
    system_->targetCount = 6;
  }
  static GameObject* Look() {
    GameObject* car = GameObject::Create("Look");
    // The searches below use this exact spelling, so the two must change together.
    car->set_tag("Trafic");
    auto* rig = car->AddComponent<TrafficCarRig>();
    for (int i = 0; i < 4; ++i) rig->wheels.push_back(&GameObject::Create("Wheel", car)->transform());
    rig->brakeLights = GameObject::Create("Brake", car);
    rig->brakeLights->SetActive(false);
    car->AddComponent<BoxCollider>()->set_size({1.8f, 1.4f, 4.3f});
    car->AddComponent<Rigidbody>()->set_isKinematic(true);
    return car;
  }
  // Fifty steps count as one second and the cast drops any fraction: 3.0 runs 150 frames, 0.1 runs
  // 5.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50.0f); ++i) engine_.RunFrame(Time::kFixedStep);
  }
  // The name must be a registered query, since the lookup's result is dereferenced at once.
  // Command below has the same precondition.
  std::string Query(const char* name, ScriptArgs args) {
    return (*ScriptCommands::FindQuery(name))(ctx_, args);
  }
  void Command(const char* name, ScriptArgs args) { (*ScriptCommands::FindCommand(name))(ctx_, args); }

  Engine engine_;
  std::shared_ptr<CityNetwork> net_;
  GameObject* look_ = nullptr;
  TrafficSystem* system_ = nullptr;
  test::StillScript ctx_;
};

TEST_F(TrafficSystemTest, EverySimulatedCarHasAKinematicTrafficBodyOnItsLanePose) {
  Seconds(3.0f);
  ASSERT_EQ(system_->count(), 6);
  const auto bodies = GameObject::FindGameObjectsWithTag("Trafic");
  EXPECT_EQ(bodies.size(), 6u);
  for (const TrafficCar& car : system_->sim()->cars()) {
    GameObject* body = system_->BodyOf(car.id);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->GetComponent<Rigidbody>()->isKinematic());
    const glm::vec3 p = body->transform().position();
    // The simulation is flat, so its y is compared with the world's z.
    EXPECT_NEAR(p.x, car.pos.x, 1e-3f);
    EXPECT_NEAR(p.z, car.pos.y, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::vec2(body->transform().forward().x, body->transform().forward().z), car.dir), 1.0f, 1e-3f);
  }
  // Wheels roll as the car moves.
  const TrafficCar moving = *std::max_element(system_->sim()->cars().begin(), system_->sim()->cars().end(),
                                              [](const TrafficCar& a, const TrafficCar& b) { return a.v < b.v; });
  // The car was copied, so its id and speed stay as picked while the next frames step the
  // simulation. The speed check makes sure that 0.1 s turns the wheel enough to measure.
  ASSERT_GT(moving.v, 1.0f);
  Transform& wheel = *system_->BodyOf(moving.id)->GetComponent<TrafficCarRig>()->wheels[2];
  const glm::quat before = wheel.localRotation();
  Seconds(0.1f);
  // A quaternion and its negative are the same rotation, hence the absolute value. 1 would mean no
  // turn; below 0.9999 means a turn of more than about 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(before, wheel.localRotation())), 0.9999f);
}

TEST_F(TrafficSystemTest, TrafficOffEmptiesTheStreetsAndTheLightsKeepCycling) {
  Seconds(2.0f);
  ASSERT_EQ(system_->count(), 6);
  const float t0 = net_->clock().time();
  Command("traffic", {"off"});
  Seconds(1.0f);
  EXPECT_EQ(Query("traffic", {"count"}), "0");
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Trafic").empty());
  // The 50 frames run without cars must still move the clock on by one second.
  EXPECT_NEAR(net_->clock().time() - t0, 1.0f, 0.05f);
  Command("traffic", {"on"});
  // This replaces the target of 6 from the constructor, so the count must settle at 3.
  Command("traffic", {"density", "3"});
  Seconds(2.0f);
  EXPECT_EQ(Query("traffic", {"count"}), "3");
  EXPECT_EQ(Query("traffic", {"density"}), "3");
  // A density without a number, a negative one and an unknown word must each be refused with a
  // ScriptError.
  for (ScriptArgs bad : {ScriptArgs{"density"}, ScriptArgs{"density", "-1"}, ScriptArgs{"sideways"}})
    EXPECT_THROW(Command("traffic", bad), ScriptError);
}

TEST_F(TrafficSystemTest, TheLightQueryReadsTheNearestLightFromTheClock) {
  GameObject* probe = GameObject::Create("Probe");
  const LaneGraph& g = net_->graph();
  const Approach& a = g.approaches()[g.lanes()[g.FindLane("south+0")].approach];
  // The light's flat y becomes the world's z, and the probe stands 3 units from it along that
  // axis.
  probe->transform().set_position({a.light.x, 0.0f, a.light.y - 3.0f});
  for (float t : {1.0f, 11.0f, 14.0f, 20.0f}) {
    net_->clock().set_time(t);
    EXPECT_EQ(Query("light", {"Probe"}), SignalName(net_->Light(a.id).signal)) << t;
  }
  // The loop above compares two readings of the same clock, so it would also pass with a light
  // stuck on one signal. Times 1 and 16 must therefore give different answers.
  net_->clock().set_time(1.0f);
  const std::string first = Query("light", {"Probe"});
  net_->clock().set_time(16.0f);
  EXPECT_NE(Query("light", {"Probe"}), first) << "the light never changed";
}

}  // namespace
}  // namespace parkade
