#pragma once
// HudControls: the driving HUD's handlers, written once for the three driving managers;
// each reads the manager's DrivingProfile where they differ.
//
// Gear toggle faces (on = shown):
//   state     GearUPBtn 1  3    4    GearDownBtn 1  3    4
//   forward   on      off  on           off  on   off
//   reverse   off     on   off          on   off  on
// The first press after the scene starts selects reverse.
//
// Indicators: switching one side on switches the other side and the hazard lights off and
// restarts the tick; pressing a side whose flag is on only stops it. The hazard toggle
// blinks both car lamps and all three buttons and leaves the two side flags as they are.
#include "platform/scene/GameObject.h"
#include "platform/render/Texture.h"

namespace parkade {

class DrivingSceneManager;

class HudControls {
 public:
  static void Control(DrivingSceneManager& m, int value);
  static void GearUpDown(DrivingSceneManager& m);
  static void RightIndicator(DrivingSceneManager& m);
  static void LeftIndicator(DrivingSceneManager& m);
  static void Hazard(DrivingSceneManager& m);
  static void CameraChange(DrivingSceneManager& m);
  static void EffectsVolume(DrivingSceneManager& m);
  static void MusicVolume(DrivingSceneManager& m);
  static void Vibrate(DrivingSceneManager& m);
  static void RedrawVibrate(DrivingSceneManager& m);

  // Shared small steps.
  static bool ControlSelected();  // the last pressed control is still active in the scene
  static void SetChild(GameObject* parent, int index, bool on);
  static void StartBlink(GameObject* g);
  static void StopBlink(GameObject* g);    // rewound to its first frame and switched off
  static void RewindBlink(GameObject* g);
  static void SetFace(GameObject* g, const SpriteRef& sprite);
  static void PlayFromStart(GameObject* g);
  static void PauseSound(GameObject* g);
  static void StopSound(GameObject* g);
  static GameObject* ChaseCamera(GameObject* rig);  // first child of the rig's first child
  static void SetChaseCameraEnabled(GameObject* rig, bool on);
  static void SetBodyKinematic(GameObject* car, bool kinematic);

 private:
  static void Indicator(DrivingSceneManager& m, bool right);
  static void ShowGear(DrivingSceneManager& m, bool reverse);
};

}  // namespace parkade
