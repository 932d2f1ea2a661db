#pragma once
// CustomManger: the manager of the custom-course scene ("CustomScene"). The player lays a
// course from pieces, then drives it.
//
//   state                  entered                                  left
//   Building, start only   scene start; a removal back to the start a placement; finish
//                          (remove and play hidden)
//   Building, 1 or 2       a placement (Count counts them)           a placement, a removal,
//                                                                    the finish on request
//   Finish placed          the third placement, or StateShape_fun(10) at once: the builder
//                          (Play_fun: builder panels closed)        panels close
//   Transition             3.5 s later: loadBg and its bar          the bar is full
//   Driving                LoadLevel: car on CarPos, isComplete,    the target, the fourth
//                          driving camera and HUD; input 2 s later  hit, pause
//   Completed              the target: +100, pre-completion 6 s,    restart, new course, home
//                          then the completion panel and count-up
//   Failed                 the fourth hit; fail panel 2 s later     restart, new course, home
//
// A restart drives the same course again (back through the transition bar); a new course
// reloads the scene. Nothing of the course is stored.
//
// Sections of the source: creation and start · building · hand-off · drive outcome ·
// restart, new course, home · registration.
#include <string>
#include <vector>

#include "controls/DrivingSceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

namespace parkade {

class SmothCamerFollow;
class Text;
class timerScript;

class CustomManger : public DrivingSceneManager {
  PARKADE_COMPONENT(CustomManger)
 public:
  static inline Ref<CustomManger> Instance;  // never cleared
  static inline int Count = 0;               // pieces the player has placed
  static constexpr int kFinishPiece = 10;
  static constexpr int kMostPieces = 3;
  static constexpr float kTransitionDelay = 3.5f;
  static constexpr float kParticlesDelay = 10.0f;
  static constexpr float kControlDelay = 2.0f;
  static constexpr float kRestartHitsDelay = 2.0f;
  static constexpr float kButtonBlink = 0.001f;

  // Building (scene-set).
  std::vector<Ref<GameObject>> levelDesign;  // entry 0 is the start piece
  Ref<GameObject> Obj;
  int sizeOfList = 0;
  Ref<SmothCamerFollow> follow;
  Ref<GameObject> customDesignGrid, createButtonPanel, topPanel;
  Ref<GameObject> removeButtons, playButton, generateButton;
  Ref<GameObject> selectedButton;
  Ref<GameObject> loadBg;
  Ref<Transform> CarPos;
  Ref<GameObject> myCamera, drvCamera, drvCanves;
  bool isComplete = false;
  Ref<Text> TotalCointTop;

  // Driving (scene-set; the shared ones are in DrivingSceneManager).
  Ref<GameObject> activePanel;
  Ref<timerScript> timeScript;
  Ref<Text> HudTimer;  // where the timer writes while driving

  void Awake() override;
  void Start() override;
  // Reads what the car touched this step against the course's rules (CustomRules).
  void LateFixedUpdate() override;

  // DrivingSceneManager.
  DrivingScene sceneKind() const override { return DrivingScene::Custom; }
  const DrivingProfile& profile() const override { return DrivingProfile::Custom(); }
  GameObject* cameraRig() const override { return drvCamera.get(); }
  // The gear toggle works on whatever car is the active player vehicle at the press.
  VehicleController* gearCar() const override;
  bool driveRunning() const override { return isComplete; }
  void EndDrive() override;
  void OnRunFailing() override { isComplete = false; }
  void OnFailPanelShown() override { activePanel = FailPanel; }
  void OnPausePanelShown() override { activePanel = PausePanel; }
  void OnCompletePanelShown() override { activePanel = CompletePanel; }

  // Building.
  void StateShape_fun(int value);
  void Remove_fun();
  void Play_fun();
  void LoadLevel();
  void CreateNew_fun();
  // Puts `piece` on the exit connector of `previous` and under it, as each placement does.
  static void AttachAtExit(GameObject& piece, GameObject& previous);

  // Drive outcome.
  void Complete_fun() override;
  void CloseBtn_fun() override;
  void Coin_fun2();
  void ReStart_fun();

  static void RegisterOperations();

 private:
  void Count_fun();
  void RemoveButton_On_OFF_fun();
  void LoadingBg_fun();
  void delayCall();
  void ControlON_fun();
  void EnableControl();
  void countSet_fun();
  Routine delay_fun();
  void FollowConnectorOf(GameObject* piece);
};

}  // namespace parkade
