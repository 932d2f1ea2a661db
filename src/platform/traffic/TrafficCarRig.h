#pragma once
// TrafficCarRig: what the traffic system moves on a traffic car template besides the car
// itself — the four wheels (front left, front right, rear left, rear right), the brake lamps
// and the indicators — and the footprint the traffic keeps clear. The template's root also
// carries a kinematic Rigidbody and its colliders, tagged "Trafic".
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class TrafficCarRig : public Component {
  PARKADE_COMPONENT(TrafficCarRig)
 public:
  std::vector<Ref<Transform>> wheels;  // FL, FR, RL, RR: spun about x, the front two steered
  float wheelRadius = 0.3f;
  float wheelbase = 2.6f;
  Ref<GameObject> brakeLights;  // active while braking
  Ref<GameObject> leftIndicator, rightIndicator;  // blink before and through a turn
  float length = 4.3f, width = 1.8f;
  float weight = 1.0f;  // how often this look appears
};

}  // namespace parkade
