#pragma once
// TrafficSystem: the city's road traffic, on an object of the city scene. It advances the
// city's one signal clock every physics step (the lamps and the AI read the same light),
// steps the TrafficSim and moves a live copy of a traffic car template for each of its cars:
// kinematic bodies tagged "Trafic" set on their lane pose every step (a car that is hit does not
// tumble and the player bounces off it), wheels that roll and steer, brake lamps, indicators.
// The game's city code never calls it; the scene content sets it up.
//
// With `trafficOn` false the cars are gone and none come, the lights keep cycling.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/traffic/CityNetwork.h"
#include "platform/traffic/TrafficSim.h"

namespace parkade {

class TrafficSystem : public Behaviour {
  PARKADE_COMPONENT(TrafficSystem)
 public:
  static inline Ref<TrafficSystem> Instance;  // the running city's

  std::shared_ptr<CityNetwork> network;     // default: CityNetwork::Shared()
  std::vector<Ref<GameObject>> templates;   // looks, each root with a TrafficCarRig
  Ref<GameObject> player;                   // the player's car: a leader and kept clear of
  Ref<Transform> viewer;                    // where the player looks from (default: the car)
  int targetCount = 40;
  std::uint32_t seed = 1;
  float radius = 260.0f;
  bool trafficOn = true;

  void Awake() override;
  void FixedUpdate() override;
  void LateFixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

  int count() const;
  void SetDensity(int cars);
  void SetOn(bool on);
  const TrafficSim* sim() const { return sim_.value.get(); }
  // The way across a box the player's car is about to take (its driver knows the turn), for
  // the next step; without one the traffic sees only the way the car is on inside a box.
  void DeclarePlayerWay(int connection) { declaredWay_ = connection; }
  // The live car object of a simulated car (null if none).
  GameObject* BodyOf(int carId) const;

 private:
  struct Body {
    int id = 0;
    Ref<GameObject> object;
    float spin = 0.0f;  // wheel roll, radians
  };
  void MakeSim();
  void SyncBodies();
  void Pose(const TrafficCar& car, Body& body);
  TrafficPlayer PlayerNow() const;

  NoCopy<std::unique_ptr<TrafficSim>> sim_;
  NoCopy<std::vector<Body>> bodies_;
  float blink_ = 0.0f;
  int declaredWay_ = -1;
};

}  // namespace parkade
