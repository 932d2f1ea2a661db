#pragma once
// CityRules: the city's triggers. They need the city manager running (its CityRuleHooks);
// anywhere else only the light's own colliders are switched.
//
//   "light" enter    the light's signals off
//   "light" stay     the lamp lit shows on trafficPanel (red 0, yellow 1, green 2)
//   "light" exit     red: fine 35 coins, message; green: 35 coins, message; yellow or none:
//                    nothing; always: trafficPanel cleared, the signals back 10 s later
//   "CheckPoint"     the current checkpoint hides, CheckPointSound, the next one shows and
//                    the arrow points at it (after the last: none shows, the arrow stays)
//   "Point"          message, CheckPointSound, +35 coins
//   speed signs      above 30 km/h: message, -35 coins (the same limit for both signs)
namespace parkade {

class GameObject;
class PlayerController;

class CityRules {
 public:
  static constexpr int kCoins = 35;
  static constexpr float kSpeedLimit = 30.0f;

  static void LightEnter(GameObject& light);
  static void LightStay(PlayerController& car, GameObject& light);
  static void LightExit(PlayerController& car, GameObject& light);
  static void CheckPoint(PlayerController& car);
  static void Point(PlayerController& car);
  static void SpeedSign(PlayerController& car);

 private:
  static void PanelMessage(PlayerController& car, int coins);
};

}  // namespace parkade
