// Physics step costs: the engine's physics (cars' controllers plus the world's step) beside a
// bare Bullet world holding the same bodies, in the same run; and the memory a 31-car world
// takes.
//
//   BM_Memory/31               resident memory the 31-car world added, and the peak
//   BM_EngineStep/N            N cars' FixedUpdate + PhysicsWorld::FixedStep (ground, 200 boxes)
//   BM_EngineFrame/N           a whole engine frame holding one physics step (adds updates and
//                              the wheel visuals)
//   BM_BareTuned/N             Bullet alone, static bounds not refreshed, wheel rays skip cars
//   BM_BareDefault/N           Bullet alone with its defaults (default wheel raycaster)
//   BM_StaticBoxes/N           1 car's step among N static boxes (a city has thousands)
//   BM_BareStaticBoxes/N       the same in a bare tuned Bullet world
//   BM_Teardown/N              tearing down a level of N cones
// Cars drive circles at 20 km/h; each run first drives 2 s so every car is under way.
#include <benchmark/benchmark.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "content/CarTemplates.h"
#include "platform/device/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"
#include "support/ProcessUse.h"

namespace parkade {
namespace {

constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;
constexpr int kCarModel = 1;  // the saloon
constexpr float kCapKmh = 20.0f;

// Where things stand on a 400 m ground: cars on a grid 40 m apart, boxes in a block beside
// their circles. (A smaller ground keeps Bullet's own wheel rays honest in the bare worlds.)
constexpr float kGround = 400.0f;
glm::vec3 CarAt(int i) {
  return {40.0f * static_cast<float>(i % 6) - 100.0f, 0.0f, 40.0f * static_cast<float>(i / 6) - 100.0f};
}
glm::vec3 BoxAt(int i) {
  return {6.0f * static_cast<float>(i % 40) - 120.0f, 1.0f, 140.0f + 6.0f * static_cast<float>(i / 40)};
}
glm::vec3 BoxSize(int i) { return {1.5f + 0.01f * static_cast<float>(i % 50), 2.0f, 2.0f}; }

// ---- the engine's world ----

struct EngineWorld {
  explicit EngineWorld(int cars, int boxes = kBoxes) {
    world = engine.AddSystem(std::make_unique<PhysicsWorld>());
    CarTemplates::RegisterAll();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->set_size({kGround, 1.0f, kGround});
    for (int i = 0; i < boxes; ++i) {
      GameObject* b = GameObject::Create("Box");
      b->transform().set_position(BoxAt(i));
      b->AddComponent<BoxCollider>()->set_size(BoxSize(i));
    }
    for (int i = 0; i < cars; ++i) {
      GameObject* car = Instantiate(Resources::Load(CarTemplates::Path(kCarModel)), CarAt(i), glm::quat(1, 0, 0, 0));
      auto* vc = car->GetComponent<VehicleController>();
      vc->SetSpeedLimits(kCapKmh, 10.0f);
      controllers.push_back(vc);
    }
    DriveInput in;
    in.throttle = 1.0f;
    in.steer = 0.3f;
    Input::SetScriptDrive(in, true);
    for (int i = 0; i < 100; ++i) engine.RunFrame(kStep);
  }
  ~EngineWorld() { Input::SetScriptDrive({}, false); }
  void Step() {
    for (VehicleController* c : controllers) c->FixedUpdate();
    world->FixedStep(kStep);
  }
  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<VehicleController*> controllers;
};

// ---- the bare world ----

constexpr int kCarGroup = 1 << 6;

struct SkipCarsRaycaster final : btVehicleRaycaster {
  explicit SkipCarsRaycaster(btCollisionWorld& w) : world(w) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_collisionFilterMask = ~kCarGroup;
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }
  btCollisionWorld& world;
};

struct BareWorld {
  BareWorld(int cars, bool tuned, int boxes = kBoxes) {
    world.setGravity(btVector3(0, -9.81f, 0));
    if (tuned) {
      world.setForceUpdateAllAabbs(false);
      raycaster = std::make_unique<SkipCarsRaycaster>(world);
    } else {
      raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    }
    AddStatic(btVector3(kGround * 0.5f, 0.5f, kGround * 0.5f), btVector3(0, -0.5f, 0));
    for (int i = 0; i < boxes; ++i) {
      const glm::vec3 p = BoxAt(i), s = BoxSize(i) * 0.5f;
      AddStatic(btVector3(s.x, s.y, s.z), btVector3(p.x, p.y, p.z));
    }
    // The same car as the engine's: its two body boxes, mass, centre of mass and wheels.
    const CarDesc& desc = CarTemplates::Desc(kCarModel);
    GameObject* tpl = Resources::Load(CarTemplates::Path(kCarModel));
    const VehicleDesc& drive = tpl->GetComponent<VehicleController>()->desc;
    for (int i = 0; i < cars; ++i) AddCar(desc, drive, CarAt(i));
    for (int i = 0; i < 100; ++i) Step();
  }
  ~BareWorld() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void AddStatic(const btVector3& half, const btVector3& at) {
    auto shape = std::make_unique<btBoxShape>(half);
    auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.addRigidBody(body.get());
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
  }

  void AddCar(const CarDesc& s, const VehicleDesc& drive, const glm::vec3& at) {
    const btVector3 com(0, s.centreOfMassHeight, 0);
    auto lower = std::make_unique<btBoxShape>(btVector3(s.size.x, s.beltLine, s.size.z) * 0.5f);
    const float cabinH = s.size.y - s.clearance - s.beltLine;
    auto cabin = std::make_unique<btBoxShape>(btVector3(s.size.x * s.cabinWidth, cabinH, s.size.z * s.cabinLength) * 0.5f);
    auto compound = std::make_unique<btCompoundShape>(false, 2);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, s.clearance + s.beltLine * 0.5f, 0) - com),
                            lower.get());
    compound->addChildShape(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(0, s.clearance + s.beltLine + cabinH * 0.5f, s.size.z * s.cabinShift) - com),
        cabin.get());
    btVector3 inertia;
    compound->calculateLocalInertia(s.mass, inertia);
    auto body = std::make_unique<btRigidBody>(s.mass, nullptr, compound.get(), inertia);
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z) + com));
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get(), kCarGroup, -1);

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = drive.suspension.stiffness;
    tuning.m_suspensionCompression = drive.suspension.compressionDamping;
    tuning.m_suspensionDamping = drive.suspension.reboundDamping;
    tuning.m_maxSuspensionTravelCm = drive.suspension.travel * 100.0f;
    tuning.m_frictionSlip = drive.suspension.frictionSlip;
    tuning.m_maxSuspensionForce = s.mass * 9.81f * 3.0f;
    auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
    v->setCoordinateSystem(0, 1, 2);
    for (const WheelDesc& w : drive.wheels) {
      const glm::vec3 hp = w.position + glm::vec3(0, drive.suspension.restLength, 0);
      btWheelInfo& info = v->addWheel(btVector3(hp.x, hp.y, hp.z) - com, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                      drive.suspension.restLength, w.radius, tuning, w.steered);
      info.m_rollInfluence = drive.suspension.rollInfluence;
    }
    world.addAction(v.get());
    shapes.push_back(std::move(lower));
    shapes.push_back(std::move(cabin));
    shapes.push_back(std::move(compound));
    bodies.push_back(std::move(body));
    vehicles.push_back(std::move(v));
  }

  // A minimal driver: gas below the cap, a fixed steer.
  void Step() {
    for (auto& v : vehicles) {
      const bool below = v->getCurrentSpeedKmHour() < kCapKmh;
      for (int w = 0; w < v->getNumWheels(); ++w) {
        v->applyEngineForce(w < 2 && below ? 1500.0f : 0.0f, w);
        v->setSteeringValue(w < 2 ? 0.17f : 0.0f, w);
      }
    }
    world.stepSimulation(kStep, 0);
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
};

// ---- benchmarks ----

void BM_Memory(benchmark::State& state) {
  for (auto _ : state) {
    const double before = StatusMiB("VmRSS:");
    EngineWorld w(static_cast<int>(state.range(0)));
    for (int i = 0; i < 250; ++i) w.Step();
    state.counters["world_MiB"] = StatusMiB("VmRSS:") - before;
    state.counters["peak_rss_MiB"] = PeakMegabytes();
  }
}
BENCHMARK(BM_Memory)->Arg(31)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EngineStep(benchmark::State& state) {
  EngineWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.Step();
  float speed = 0.0f;
  for (VehicleController* c : w.controllers) speed += c->speedKmh();
  state.counters["mean_kmh"] = speed / static_cast<float>(w.controllers.size());
}
BENCHMARK(BM_EngineStep)->Arg(1)->Arg(31)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
  EngineWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.engine.RunFrame(kStep);
}
BENCHMARK(BM_EngineFrame)->Arg(1)->Arg(31)->Unit(benchmark::kMicrosecond);

void BM_BareTuned(benchmark::State& state) {
  Engine engine;  // templates are read from the resource store
  BareWorld w(static_cast<int>(state.range(0)), true);
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_BareTuned)->Arg(1)->Arg(31)->Unit(benchmark::kMicrosecond);

void BM_BareDefault(benchmark::State& state) {
  Engine engine;
  BareWorld w(static_cast<int>(state.range(0)), false);
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_BareDefault)->Arg(1)->Arg(31)->Unit(benchmark::kMicrosecond);

void BM_StaticBoxes(benchmark::State& state) {
  EngineWorld w(1, static_cast<int>(state.range(0)));
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_StaticBoxes)->Arg(50)->Arg(200)->Arg(3200)->Unit(benchmark::kMicrosecond);

void BM_BareStaticBoxes(benchmark::State& state) {
  Engine engine;
  BareWorld w(1, true, static_cast<int>(state.range(0)));
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_BareStaticBoxes)->Arg(50)->Arg(200)->Arg(3200)->Unit(benchmark::kMicrosecond);

// A level of N cones under one root, torn down at once (cones are static obstacles).
void BM_Teardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    GameObject* level = GameObject::Create("Level");
    GameObject::Create("Ground", level)->AddComponent<BoxCollider>()->set_size({2000.0f, 1.0f, 2000.0f});
    for (int i = 0; i < n; ++i) {
      GameObject* b = GameObject::Create("Cone", level);
      b->transform().set_position({0.5f * static_cast<float>(i % 2000) - 500.0f, 0.75f, 0.5f * static_cast<float>(i / 2000) - 500.0f});
      b->AddComponent<BoxCollider>()->set_size({0.3f, 0.5f, 0.3f});
    }
    engine.RunFrame(kStep);
    state.ResumeTiming();
    Destroy(level);
    engine.FlushDestroys();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_Teardown)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
