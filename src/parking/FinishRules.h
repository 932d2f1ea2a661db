#pragma once
// FinishRules: the parking finish, and the steps the city's and the custom course's finishes
// (CityRules, CustomRules) share with it. Each finish runs once per contact while its
// condition holds; all freeze the car and show the pre-completion panel, whose pause leads to
// the completion panel; the parking and custom ones also stop following the car and let the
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
#include "platform/scene/Ref.h"

namespace parkade {

class DrivingSceneManager;
class GameObject;
class PlayerController;

class FinishRules {
 public:
  static void Parking(PlayerController& car, DrivingSceneManager& m);

  // Switches the rig from following the car to orbiting it.
  static void OrbitWith(GameObject* rig);
  // Hides the car's child 4, the car-mounted camera object.
  static void HideMountedCamera(PlayerController& car);
  static void PlayParticles(const Ref<GameObject>& particles);
};

}  // namespace parkade
