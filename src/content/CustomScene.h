#pragma once
// CustomScene: build index 3, "CustomScene", the course the player lays out and drives.
//
//   CustomManger      the manager, with every scene-set field pointing at the objects below
//   Sun, Ground       the light and a wide lawn, the ground every course stays on
//   StartPiece        entry 0 of the course, with CarPos, where the car starts
//   BuilderCamera     myCamera: follows the exit of the piece placed last (SmothCamerFollow)
//   DriveCamera       drvCamera: VehicleCamera (the chase view), RotateCamera (the finish
//                     orbit); "Pivot/Main Camera" with the CameraShake (inactive until driving)
//   CompleteParticles the confetti moved onto the target; LevelTimer the timerScript
//   BuilderCanvas     topPanel (home, coins, clear), customDesignGrid (a button with a picture
//                     for each piece, and the finish), createButtonPanel (remove, drive), the
//                     transition panel loadBg (CustomLoading), the reload overlay, and last the
//                     object tagged "HideButtons" (what may follow the start piece)
//   DriveCanvas       drvCanves: the driving HUD, pause and settings, fail, pre-completion
//                     (SplashCustom) and completion panels, the no-connection dialog
//   SoundManager, AdsManager  brought along when the run started here
namespace parkade {

class SceneBuild;

class CustomScene {
 public:
  static constexpr float kGroundSize = 400.0f;
  static constexpr int kOrbitSpeed = 22;

  static void Build(SceneBuild& build);
  static void Register();
};

}  // namespace parkade
