#pragma once
// HitRules: the counted hit (parking "hitTags", custom "Obstacle") and the failed run that the
// fourth hit, or the city's empty health bar (CityRules), starts.
//
// Counted hit, while isCheck and only when the contact starts a new touch (TouchMemory: a
// wall pushed at full throttle, a cone held, are one hit each): blink the obstacle; shake the
// camera unless the car-mounted view is on; hide marker RemaingCount, count it, show it, play
// CountDown and the impact (CarSounds, louder the faster the car was) (not past 4). The
// fourth fails the run (custom: only while a drive runs), by the scene's row (each scene's
// FailSteps live with its rules):
//
//   step                          parking             custom              city (health 0)
//   rules off, interstitial       at the hit          at the hit          at the hit
//   LevelFailed sound             yes                 yes                 no
//   fail event                    at the hit          at the hit          at the panel
//   manager's own step            Fail_fun            end of the drive    -
//   HUD hidden                    at the hit          at the hit          at the hit
//   timer into FailTimer          at the hit          at the panel        at the panel
//   2 s of game time, then: fail panel, reverse beeper stopped, body kinematic, time 0
#include "controls/DrivingSceneManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class GameObject;
class PlayerController;
class Text;

struct FailSteps {
  const char* event = "";
  bool eventAtPanel = false;
  bool failSound = true;
  bool timerAtHit = false;
};

class HitRules {
 public:
  static constexpr float kFailDelay = 2.0f;
  static constexpr float kShake = 0.2f;

  static void CountedHit(PlayerController& car, DrivingSceneManager& m, GameObject& hit, const FailSteps& steps);
  static Routine FailRun(Ref<PlayerController> car, Ref<DrivingSceneManager> m, const FailSteps& steps);
  // The level timer writes into `to` from now on.
  static void RedirectTimer(const Ref<Text>& to);
};

}  // namespace parkade
