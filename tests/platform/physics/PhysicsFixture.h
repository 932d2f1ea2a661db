/*
 * Tests derive from the fixture, whose constructor gives the engine a PhysicsWorld, then build
 * objects and run frames of Time::kFixedStep. The builders stack: a static box is a collider
 * without a body, and the trigger and the dynamic box each start from one. A ContactLog added to
 * an object counts the callbacks it hears, for the test to compare between steps.
 */
#pragma once
// A bare engine with a physics world, and a few builders: the ground, boxes, triggers, and a
// behaviour that counts what it hears.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {

class ContactLog : public Behaviour {
  PARKADE_COMPONENT(ContactLog)
 public:
  int enters = 0, exits = 0, triggerEnters = 0, stays = 0, triggerExits = 0;
  Collision last;
  // Written by collision enters and by trigger enters and exits, so it names the latest of those;
  // a collision exit leaves it alone.
  std::string lastOther;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    last = c;
    lastOther = c.gameObject->name();
  }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters;
    lastOther = other.gameObject().name();
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override {
    ++triggerExits;
    lastOther = other.gameObject().name();
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() { world = engine.AddSystem(std::make_unique<PhysicsWorld>()); }

  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.RunFrame(Time::kFixedStep);
  }
  // Adding 0.5 rounds to the nearest whole step, so a quotient that lands just under a whole
  // number does not lose one to the cast.
  void Seconds(float s) { Step(static_cast<int>(s / Time::kFixedStep + 0.5f)); }

  GameObject* Ground(float size = 200.0f) {
    GameObject* g = GameObject::Create("Ground");
    // Half the thickness of 1 below the origin, which puts the top face at y = 0.
    g->transform().set_position({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->set_size({size, 1.0f, size});
    return g;
  }
  GameObject* StaticBox(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    GameObject* g = GameObject::Create(name);
    g->transform().set_position(pos);
    g->AddComponent<BoxCollider>()->set_size(size);
    return g;
  }
  GameObject* Trigger(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    GameObject* g = StaticBox(name, pos, size);
    g->GetComponent<BoxCollider>()->set_isTrigger(true);
    return g;
  }
  GameObject* DynamicBox(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f),
                         float mass = 10.0f) {
    GameObject* g = StaticBox(name, pos, size);
    g->AddComponent<Rigidbody>()->set_mass(mass);
    return g;
  }

  Engine engine;
  // Borrowed: the engine took over the unique_ptr in the constructor.
  PhysicsWorld* world = nullptr;
};

}  // namespace parkade::test
