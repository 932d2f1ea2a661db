#pragma once
// CityRules: the rule table of the city scene, read by its manager after each physics step
// (CarContacts). The manager supplies its fields through CityRuleHooks. Besides the rows of
// every scene (PropRules::AnyScene):
//
//   collision "Trafic" (isCheck)   -0.1 health (single precision), the bar shows it, the
//                                  "you hit a car" message, DeathSound; at 0 or below the run
//                                  fails (HitRules::FailRun with kFail): the tenth hit
//   collision "Complete" (isCheck) Complete_fun; HUD off; pre-completion panel; car frozen;
//                                  event; drive off; chase view back (the rules stay on)
//   "light" enter    the light's signals off
//   "light" stay     the lamp lit shows on trafficPanel (red 0, yellow 1, green 2)
//   "light" exit     red: fine 35 coins, message; green: 35 coins, message; yellow or none:
//                    nothing; always: trafficPanel cleared, the signals back 10 s later
//   "CheckPoint"     the current checkpoint hides, CheckPointSound, the next one shows and
//                    the arrow points at it (after the last: none shows, the arrow stays)
//   "Point"          message, CheckPointSound, +35 coins
//   speed signs      above 30 km/h: message, -35 coins (the same limit for both signs)
#include "parking/CarContacts.h"
#include "parking/HitRules.h"

namespace parkade {

class CityRuleHooks;
class DrivingSceneManager;
class GameObject;
class PlayerController;

class CityRules {
 public:
  static constexpr int kCoins = 35;
  static constexpr float kSpeedLimit = 30.0f;
  static constexpr float kTrafficDamage = 0.1f;
  static const FailSteps kFail;

  // The table; `m` must implement CityRuleHooks, or the city rows do nothing.
  static ContactRuleTable Table();

  static void TrafficHit(PlayerController& car, DrivingSceneManager& m, GameObject& hit);
  static void Finish(PlayerController& car, DrivingSceneManager& m);
  static void LightEnter(GameObject& light);
  static void LightStay(DrivingSceneManager& m, GameObject& light);
  static void LightExit(PlayerController& car, DrivingSceneManager& m, GameObject& light);
  static void CheckPoint(PlayerController& car, DrivingSceneManager& m);
  static void Point(PlayerController& car, DrivingSceneManager& m);
  static void SpeedSign(PlayerController& car, DrivingSceneManager& m);

 private:
  static void PanelMessage(PlayerController& car, CityRuleHooks& city, int coins);
};

}  // namespace parkade
