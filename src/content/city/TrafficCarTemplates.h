#pragma once
// TrafficCarTemplates: the city's own traffic cars, registered under "_PrefabTraffic\Car-1" ...
// (small car, saloon, delivery van, bus, taxi, and a second colour of the two commonest).
// Each root is tagged "Trafic" and carries a kinematic Rigidbody, one box collider and the
// TrafficCarRig the traffic system drives: wheels, brake lamps, indicators. They look unlike
// the garage's ten cars: bumpers, arches, mirrors, roof parts of their own, city colours.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace parkade {

class GameObject;

class TrafficCarTemplates {
 public:
  static int count();
  static std::string Path(int index);  // "_PrefabTraffic\\Car-" + (index + 1)
  static void RegisterAll();
  // Every look, loaded: what TrafficSystem::templates takes.
  static std::vector<Ref<GameObject>> Load();
  static void Build(GameObject& root, int index);
};

}  // namespace parkade
