#pragma once
// GamePlayScene: build index 2, "GamePlay", the parking levels of modes 0 to 3.
//
//   GameManger        the manager, with every scene-set field pointing at the objects below
//   PlayerCamera      the camera rig: VehicleCamera (on at the landing), StartCamAnim (the
//                     intro flight), RotateCamera (the finish orbit); "Pivot/Main Camera"
//                     is the chase camera (with the CameraShake); "BackCamera" the rear view
//   Sun, Ground       the light, and the ground with its random look (GroundMaterial)
//   StarterMode_Parent, ProMode_Parent, ModernMode_Parent, ArcadeMode_Parent
//   CompleteParticles the confetti moved onto the parking place
//   ResetPoint        the car's reset pose; LevelTimer the timerScript
//   Canvas            the HUD and every panel: pause, settings, fail, pre-completion,
//                     completion (coin count-up), rate-us, loading overlay, no-connection
//   SoundManager, AdsManager  brought along in case the run started here (the copies of a
//                     run that began at the start-up scene remove themselves)
#include <string>

namespace parkade {

class SceneBuild;

class GamePlayScene {
 public:
  // Scene-set values of the run.
  static constexpr float kIntroSpeed = 22.0f;     // the intro flight, m/s
  static constexpr float kIntroTurnRate = 2.2f;   // its rotation blend per second
  static constexpr int kOrbitSpeed = 22;          // degrees per second around the parked car
  static constexpr const char* kRateUsUrl = "https://parkade.example/rate";

  static void Build(SceneBuild& build);
  // The operations and templates the scene relies on; once per process.
  static void Register();
};

}  // namespace parkade
