#pragma once
// The base of the fixtures that boot a driving scene (parking, city, custom course): the
// scene's manager, its car and the car's parts, and contacts reported to the car the way the
// physics reports them.
#include <string>

#include <glm/glm.hpp>

#include "parking/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/VehicleController.h"
#include "support/SessionFixture.h"

namespace parkade::test {

template <class Manager>
class DrivingFixture : public SessionFixture {
 protected:
  using SessionFixture::SessionFixture;

  Manager& M() { return *Manager::Instance; }
  SettingsStore& Store() { return session_->store(); }
  GameObject* Car() { return M().Player.get(); }
  PlayerController& Rules() { return Part<PlayerController>(); }
  Rigidbody& Body() { return Part<Rigidbody>(); }
  VehicleController& Drive() { return Part<VehicleController>(); }

  // What the physics reports when the car's body starts (or stops) touching `other`; the
  // manager reads it with the step's contacts.
  void Collide(GameObject& other, bool starts = true) {
    Collision c;
    c.gameObject = &other;
    c.collider = other.GetComponent<Collider>();
    if (starts) Rules().OnCollisionEnter(c);
    else Rules().OnCollisionExit(c);
  }
  // An object with `tag` at `at`, away from the level.
  static GameObject* Tagged(const std::string& tag, const std::string& name, glm::vec3 at) {
    GameObject* g = GameObject::Create(name);
    g->set_tag(tag);
    g->transform().set_position(at);
    return g;
  }

 private:
  template <class T>
  T& Part() {
    GameObject* car = Car();
    return *car->GetComponent<T>();
  }
};

}  // namespace parkade::test
