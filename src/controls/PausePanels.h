#pragma once
// PausePanels: the pause and settings handlers of the three driving managers, written once.
// Opening either panel hides the HUD and stops time; closing it brings both back.
//
//   handler          steps (sounds and differences from the manager's DrivingProfile)
//   Pause_fun        sound; interstitial; HUD off, pause panel on; body kinematic; time 0
//   Resume_fun       sound; body free; time 1; HUD on, pause panel off
//   Setting_fun      sound; HUD off, settings on; time 0 (the body is left alone)
//   BackSetting_fun  sound; body free (not in the city); time 1; HUD on, settings off
namespace parkade {

class DrivingSceneManager;

class PausePanels {
 public:
  static void Pause(DrivingSceneManager& m);
  static void Resume(DrivingSceneManager& m);
  static void Setting(DrivingSceneManager& m);
  static void BackSetting(DrivingSceneManager& m);
};

}  // namespace parkade
