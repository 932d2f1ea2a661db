/*
 * Runs the simulated traffic on the fixed step and mirrors it in scene objects. FixedUpdate builds
 * the sim on first use, hands it the component's settings and the player's state, steps it, then
 * matches the live bodies to the sim's cars by id. LateFixedUpdate moves the clock on afterwards.
 * Update blinks the indicators between those steps and pairs cars with bodies by index, which
 * relies on SyncBodies leaving one body per car in the sim's order.
 */
#include "platform/traffic/TrafficSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"
#include "platform/traffic/TrafficCarRig.h"

namespace parkade {

namespace {

// Yaw is measured from +z towards +x, hence x as the first argument of atan2: a ground direction
// of (1, 0) gives a quarter turn, (0, 1) gives none.
glm::quat YawOf(glm::vec2 dir) {
  return glm::angleAxis(std::atan2(dir.x, dir.y), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

}  // namespace

void TrafficSystem::Awake() { Instance = this; }

// Built at the first step, so whatever the scene set after adding the component counts.
void TrafficSystem::MakeSim() {
  if (!network) network = CityNetwork::Shared();
  // The clock restarts with the sim, so a run with the same seed also begins at the same point of
  // the light cycle.
  network->clock().set_time(0.0f);
  sim_.value = std::make_unique<TrafficSim>(network->graph(), network->clock(), seed);
  sim_.value->looks.clear();
  for (const Ref<GameObject>& t : templates)
    if (const auto* rig = t ? t->GetComponent<TrafficCarRig>() : nullptr)
      sim_.value->looks.push_back({rig->length, rig->width, rig->weight});
  // With no usable template one default look stands in, so the sim does not start with an empty
  // look list.
  if (sim_.value->looks.empty()) sim_.value->looks.push_back({});
}

int TrafficSystem::count() const { return sim_.value ? static_cast<int>(sim_.value->cars().size()) : 0; }

void TrafficSystem::SetDensity(int cars) { targetCount = std::max(0, cars); }

void TrafficSystem::SetOn(bool on) {
  trafficOn = on;
  if (!on && sim_.value) {
    sim_.value->Clear();
    // The bodies go at once here, not at the next fixed step. SyncBodies dereferences the sim, so
    // the check above must come first.
    SyncBodies();
  }
}

// Needs `network` to be set, so FixedUpdate calls it only after MakeSim. A missing or inactive car
// gives the default player, with `present` false.
TrafficPlayer TrafficSystem::PlayerNow() const {
  TrafficPlayer p;
  GameObject* car = player.get();
  if (!car || !car->activeInHierarchy()) return p;
  const Transform& t = car->transform();
  p.present = true;
  p.pos = Ground(t.position());
  const glm::vec2 f = Ground(t.forward());
  // A car standing on its nose or tail has almost no ground direction; normalizing that would
  // divide by nearly zero, so a fixed direction replaces it.
  p.dir = glm::dot(f, f) > 1e-6f ? glm::normalize(f) : glm::vec2(0.0f, 1.0f);
  if (auto* rb = car->GetComponent<Rigidbody>()) p.speed = glm::length(Ground(rb->velocity()));
  const Transform* eye = viewer ? viewer.get() : &t;
  const glm::vec2 v = Ground(eye->forward());
  p.view = glm::dot(v, v) > 1e-6f ? glm::normalize(v) : p.dir;
  p.way = declaredWay_ >= 0 ? declaredWay_ : network->graph().ConnectionAt(p.pos, p.dir);
  return p;
}

void TrafficSystem::FixedUpdate() {
  if (!sim_.value) MakeSim();
  const float dt = Time::fixedDeltaTime();
  sim_.value->target = trafficOn ? targetCount : 0;
  sim_.value->radius = radius;
  sim_.value->SetPlayer(PlayerNow());
  // A declared way counts for one step only: the driver must declare it again before each step, or
  // the lookup by position takes over.
  declaredWay_ = -1;
  if (trafficOn) sim_.value->Step(dt);
  SyncBodies();
}

// The clock moves on after every fixed step's behaviours, lamps and traffic alike, have read it.
void TrafficSystem::LateFixedUpdate() {
  if (network) network->clock().Advance(Time::fixedDeltaTime());
}

GameObject* TrafficSystem::BodyOf(int carId) const {
  for (const Body& b : bodies_.value)
    if (b.id == carId) return b.object.get();
  return nullptr;
}

// Needs the sim to exist. The walk relies on ids rising in both lists: with bodies 3, 5, 8 and
// cars 5, 8, 9, body 3 is destroyed, 5 and 8 are kept with their objects, and 9 is instantiated.
void TrafficSystem::SyncBodies() {
  auto& bodies = bodies_.value;
  const auto& cars = sim_.value->cars();
  // Both lists keep the order cars were made in: walk them together.
  std::vector<Body> kept;
  kept.reserve(cars.size());
  std::size_t b = 0;
  for (const TrafficCar& car : cars) {
    while (b < bodies.size() && bodies[b].id < car.id) {
      if (bodies[b].object) Destroy(bodies[b].object.get());
      ++b;
    }
    Body body;
    if (b < bodies.size() && bodies[b].id == car.id) {
      body = bodies[b++];
    } else {
      body.id = car.id;
      const GameObject* look = templates.empty() ? nullptr
                               : templates[static_cast<std::size_t>(car.look) % templates.size()].get();
      if (look) {
        body.object = Instantiate(look, glm::vec3(car.pos.x, 0.0f, car.pos.y), YawOf(car.dir), &transform());
        body.object->set_name("TrafficCar-" + std::to_string(car.id));
      }
    }
    if (body.object) Pose(car, body);
    kept.push_back(body);
  }
  // Bodies left over have ids above the last car's, so their cars are gone too.
  for (; b < bodies.size(); ++b)
    if (bodies[b].object) Destroy(bodies[b].object.get());
  bodies = std::move(kept);
}

void TrafficSystem::Pose(const TrafficCar& car, Body& body) {
  Transform& t = body.object->transform();
  t.set_position(glm::vec3(car.pos.x, 0.0f, car.pos.y));
  t.set_rotation(YawOf(car.dir));
  auto* rig = body.object->GetComponent<TrafficCarRig>();
  if (!rig) return;
  // Distance over radius is the angle in radians, wrapped to one turn: 10 m on a 0.5 m wheel is 20
  // rad, stored as about 1.15. The lower bound on the radius prevents a division by zero.
  body.spin = std::fmod(car.rolled / std::max(rig->wheelRadius, 0.1f), 6.2831853f);
  // The front wheels steer by the path's curve over the wheelbase (> 0 right: +yaw).
  const float steer = std::clamp(std::atan(car.steer * rig->wheelbase), -0.6f, 0.6f);
  for (std::size_t i = 0; i < rig->wheels.size(); ++i) {
    Transform* w = rig->wheels[i].get();
    if (!w) continue;
    const glm::quat roll = glm::angleAxis(body.spin, glm::vec3(1.0f, 0.0f, 0.0f));
    // Only the first two wheels steer, so a rig must list its front wheels first.
    const glm::quat yaw = glm::angleAxis(i < 2 ? steer : 0.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    // The roll applies first and the yaw after it, so the wheel spins on its own axle and the axle
    // then turns; the other order would tilt the steering with the spin.
    w->set_localRotation(yaw * roll);
  }
  if (rig->brakeLights && rig->brakeLights->activeSelf() != car.braking) rig->brakeLights->SetActive(car.braking);
}

void TrafficSystem::Update() {
  // Indicators blink at 1.5 Hz, all in step.
  blink_ = std::fmod(blink_ + Time::deltaTime(), 0.667f);
  const bool on = blink_ < 0.333f;
  if (!sim_.value) return;
  const auto& cars = sim_.value->cars();
  auto& bodies = bodies_.value;
  for (std::size_t i = 0; i < cars.size() && i < bodies.size(); ++i) {
    GameObject* obj = bodies[i].object.get();
    auto* rig = obj ? obj->GetComponent<TrafficCarRig>() : nullptr;
    if (!rig) continue;
    const bool left = on && cars[i].indicator == Turn::Left;
    const bool right = on && cars[i].indicator == Turn::Right;
    if (rig->leftIndicator && rig->leftIndicator->activeSelf() != left) rig->leftIndicator->SetActive(left);
    if (rig->rightIndicator && rig->rightIndicator->activeSelf() != right) rig->rightIndicator->SetActive(right);
  }
}

void TrafficSystem::OnDestroy() {
  // Another system may have taken the slot in its own Awake; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

}  // namespace parkade
