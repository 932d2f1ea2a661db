#pragma once
// AnimatorHandler: what animations call at their end (animation events), in the menu and in
// the parking levels.
//
//   operation          animation                      effect
//   Uperleft_fun       a lift prop's ride (parking)   the parking manager's lift-ride end: the
//                                                     car drives again
//   SlideAnm_fun       a slide prop's ride (parking)  the slide-ride end: the car leaves the
//                                                     slide, drives again, its body free
//   Slider_fun         a menu animation               own animator off; the stored mode's level
//                                                     grid opens again (Mode_fun)
//   RateUs_AnmHadler   the welcome panel's tyres      own animator off; both tyres stop turning
//   SpeedMeter_fun     the engine-start intro         welcome panel shown; this object hidden
//
// The parking manager is taken on first use (the live "GameManger" of the loaded scenes), and
// again whenever the one taken is gone. Its ride ends are called by name
// ("GameManger.LiftRideEnded", "GameManger.SlideRideEnded"): the parking run owns what a ride's
// end does to its car.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AnimatorHandler : public Behaviour {
  PARKADE_COMPONENT(AnimatorHandler)
 public:
  Ref<GameObject> tyer1, tyer2;  // the welcome panel's tyres, each with an autoRotate

  void Uperleft_fun();
  void SlideAnm_fun();
  void Slider_fun();
  void RateUs_AnmHadler();
  void SpeedMeter_fun();

  static void RegisterOperations();

 private:
  Component* ParkingManager();
  void StopOwnAnimator();

  Ref<Component> gameManagerIns;
};

}  // namespace parkade
