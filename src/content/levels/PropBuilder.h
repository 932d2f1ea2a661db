#pragma once
// PropBuilder: the animated props of the contact rules, each built to the shape its rule
// expects (docs/levels.md has the pictures in words):
//
//   prop         root (animator)        children                        the rule's touch
//   lift         "Lift", off            0 "LiftStop" uperlift, 1 plate  collision with child 0
//   slide        "Slide", off           0 "SlideStop" slideAnm, 1 plate collision with child 0
//   jump         "Jump" (tag, zone)     bollards that sink on "Down"    trigger on the root
//   gate         "GateProp"             "GateTrigger" zone, "Gate" (anim) trigger, sibling "Gate"
//   spikes       "SpikeProp"            "SpikeTrigger" zone, "Spikes"   trigger, sibling "Spikes"
//   boomBarrier  "BoomBarrier", off     "Arm", "Post", "BoomTrigger"     trigger, its parent
//   carTrigger   "CarTriggerProp", off  "MovingCar", "CarTrigger" zone   trigger, its parent
//   reset        "ResetPoint" (zone)                                     trigger
//   stop         "E2" (zone)                                             trigger, by name
//
// Lifts and slides end with an animation event that gives the car back to the player: the
// AnimatorHandler on the prop passes it on to the parking manager.
#include "content/levels/LevelDesc.h"

namespace parkade {

class GameObject;

class PropBuilder {
 public:
  // The operations the ride props' end events call.
  static constexpr const char* kLiftEndOperation = "AnimatorHandler.Uperleft_fun";
  static constexpr const char* kSlideEndOperation = "AnimatorHandler.SlideAnm_fun";

  // Builds the prop under `parent`; true when it is a ride (lift or slide) to rewind on reset.
  static bool Build(GameObject& parent, const PropDesc& desc, int index, GameObject*& built);

 private:
  static GameObject* Lift(GameObject& parent, const PropDesc& desc);
  static GameObject* Slide(GameObject& parent, const PropDesc& desc);
  static GameObject* Jump(GameObject& parent, const PropDesc& desc);
  static GameObject* Gate(GameObject& parent, const PropDesc& desc);
  static GameObject* Spikes(GameObject& parent, const PropDesc& desc);
  static GameObject* BoomBarrier(GameObject& parent, const PropDesc& desc);
  static GameObject* CarTrigger(GameObject& parent, const PropDesc& desc);
  static GameObject* Marker(GameObject& parent, const PropDesc& desc, bool stop);
};

}  // namespace parkade
