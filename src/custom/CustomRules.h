#pragma once
// CustomRules: the rule table of the custom course, read by its manager after each physics
// step (CarContacts). Besides the rows of every scene (PropRules::AnyScene):
//
//   collision "Obstacle" (isCheck)     counted hit (HitRules); the fourth fails the run only
//                                      while a drive runs (driveRunning)
//   collision "Target" (drive runs)    LevelComplete; event; drive ended (rules stay on);
//                                      chase view; Complete_fun; confetti shown and played;
//                                      HUD off; pre-completion panel; car frozen, drive off;
//                                      orbit camera
#include "parking/CarContacts.h"
#include "parking/HitRules.h"

namespace parkade {

class DrivingSceneManager;
class PlayerController;

class CustomRules {
 public:
  static const FailSteps kFail;
  static ContactRuleTable Table();

  // The car touched the course's target: the drive ends, the arrow over the place goes (it
  // shows again when the course is driven again).
  static void Finish(PlayerController& car, DrivingSceneManager& m, GameObject& target);
};

}  // namespace parkade
