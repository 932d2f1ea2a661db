#pragma once
// A bare engine with physics, flat ground and one of the ten cars standing on it; the car is
// driven through the script driver's held input.
#include <memory>

#include <gtest/gtest.h>

#include "content/CarTemplates.h"
#include "platform/device/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade::test {

class VehicleFixture {
 public:
  VehicleFixture() {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    CarTemplates::RegisterAll();
    Input::Reset();
    GameObject* g = GameObject::Create("Ground");
    g->transform().set_position({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->set_size({2000.0f, 1.0f, 2000.0f});
  }
  ~VehicleFixture() { Input::SetScriptDrive({}, false); }

  VehicleController& Spawn(int index, glm::vec3 at = glm::vec3(0.0f), float yaw = 0.0f) {
    GameObject* car = Instantiate(Resources::Load(CarTemplates::Path(index)));
    car->transform().SetPositionAndRotation(at, QuatFromEuler({0, yaw, 0}));
    return *car->GetComponent<VehicleController>();
  }
  // Pedals held from now on (throttle below 0 presses the brake pedal), like `drive`.
  void Hold(float throttle, float steer, float brake = 0.0f) {
    DriveInput in;
    in.throttle = throttle > 0 ? throttle : 0.0f;
    in.brake = brake > -throttle ? brake : -throttle;
    in.steer = steer;
    Input::SetScriptDrive(in, true);
  }
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(Time::kFixedStep);
  }
  void Seconds(float s) { Step(static_cast<int>(s / Time::kFixedStep + 0.5f)); }

  Engine engine;
};

}  // namespace parkade::test
