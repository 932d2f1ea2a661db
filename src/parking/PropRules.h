#pragma once
// PropRules: the level props the car sets going.
//
//   lift "uperlift" (collision)   car attached under the touched stop bar, frozen, drive off,
//                                 LeftUpDownSound, the prop's animator on, the bar a trigger
//   slide "slideAnm" (collision)  car frozen, LeftUpDownSound, drive off, the car attached
//                                 under the prop, its animator on, the bar a trigger
//   jump "Jump"                   the touched object's animator on, trigger "Down"
//   "Reset" trigger               the car's pose becomes the parking manager's reset point
//   "SpikeTrigger"                the sibling "Spikes" animator on, the zone's own sound
//   "GateTrigger"                 the sibling "Gate" animator on
//   "CarTrigger"                  the parent's animator on
//   "boomBarrier"                 the parent's animator on, BoomBarrierSound
//   trigger named "E2"            the car stops dead (then the trigger's tag rule runs too)
// A ride ends with its animation: GameManger::LiftRideEnded / SlideRideEnded.
// AnyScene() holds the rows every driving scene reads: E2, the four prop triggers and jumps.
#include "parking/CarContacts.h"

namespace parkade {

class GameObject;
class PlayerController;

class PropRules {
 public:
  static void Lift(PlayerController& car, GameObject& touched);
  static void Slide(PlayerController& car, GameObject& touched);
  static void Jump(GameObject& prop);
  static void ResetPoint(PlayerController& car);
  static void Spikes(GameObject& zone);
  static void Gate(GameObject& zone);
  static void CarTrigger(GameObject& zone);
  static void BoomBarrier(PlayerController& car, GameObject& zone);
  static void StopDead(PlayerController& car);

  static ContactRuleTable AnyScene();

  static void EnableAnimator(GameObject* g);
  static GameObject* Parent(GameObject& g);
  static GameObject* Sibling(GameObject& g, const char* name);
};

}  // namespace parkade
