#pragma once
// FinishRules: the three finishes, one per scene, each once per contact while its condition
// holds. All freeze the car and show the pre-completion panel, whose pause leads to the
// completion panel; the parking and custom ones also stop following the car and let the
// camera orbit it.
//
//   parking "Finish" (isCheck)     LevelComplete; marker and arrow hidden; rules off; chase
//                                  view back; Complete_fun; event; confetti; HUD off; timer
//                                  into CompleteTimer; pre-completion panel; car frozen, drive
//                                  off; orbit camera
//   custom "Target" (drive runs)   LevelComplete; event; drive ended (rules stay on); chase
//                                  view; Complete_fun; confetti shown and played; HUD off;
//                                  pre-completion panel; car frozen, drive off; orbit camera
//   city "Complete" (isCheck)      Complete_fun; HUD off; pre-completion panel; car frozen;
//                                  event; drive off; chase view back (rules stay on)
namespace parkade {

class PlayerController;

class FinishRules {
 public:
  static void Parking(PlayerController& car);
  static void Custom(PlayerController& car);
  static void City(PlayerController& car);

  // Switches the rig from following the car to orbiting it.
  static void OrbitWith(class GameObject* rig);
};

}  // namespace parkade
