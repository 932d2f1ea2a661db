#pragma once
// GameManger: the manager of the parking scene ("GamePlay"). It owns one level run from the
// build to its outcome.
//
//   state             entered                                   left
//   Intro             scene start                               the intro camera lands
//   Driving           HUD shown                                 finish, fourth hit, pause
//   Finished          finish: Complete_fun, pre-completion      6 s later (Splash)
//   Completion panel  CloseBtn_fun: timer off, coin count-up    next, restart, home
//   Failing           fourth hit: Fail_fun, HUD off             2 s later
//   Fail panel        time stopped                              next, skip, restart, home
//
// Creation (Awake): reads the hand-off keys ("ModeID", "levelID", "CarON"; isCheck keeps the
// scene-set mode and level), builds the car and the level (callStartLevel), picks a ground.
// Start: music and engine sound, the stored settings on the HUD, the coin start, analytics.
// The finish also rates the run in stars (LevelStars: touches, time against the level's par,
// how straight and centred the car stands) and keeps the level's best.
// Sections of the source: creation and level build · start · outcome · HUD extras.
#include <array>
#include <string>
#include <vector>

#include "controls/DrivingSceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

namespace parkade {

class Text;
class timerScript;

class GameManger : public DrivingSceneManager {
  PARKADE_COMPONENT(GameManger)
 public:
  static inline Ref<GameManger> Instance;  // the parking manager; never cleared
  static constexpr int kLevelsPerMode = 50;
  static constexpr float kParticlesDelay = 10.0f;

  // Scene-set (the shared ones are in DrivingSceneManager).
  Ref<Text> LevelNo;
  Ref<GameObject> PlayerCamera;
  Ref<timerScript> Timer_;
  // The completion panel's stars (earned: amber, else dim) and what the run did.
  std::array<Ref<Image>, 3> completeStars;
  Ref<Text> starSummary;
  int runStars = 0;  // the stars of the run just finished
  float drivingFrom = 0.0f;  // the timer's reading when the intro landed
  int ModeID = 0;
  int LevelID = 0;
  int LevelNumber = 0;
  bool isCheck = false;  // authoring: keep the scene-set ModeID and LevelID
  Ref<GameObject> SteeringWheel;
  std::array<SpriteRef, 3> SteeringSprite;
  Ref<GameObject> Ground;
  std::vector<MaterialRef> GroundMaterial;
  Ref<Transform> ResetPostion;
  Ref<GameObject> Double_RewardBtn, NextBtnFail, SkipFail;
  Ref<GameObject> StarterMode_Parent, ModernMode_Parent, ProMode_Parent, ArcadeMode_Parent;
  Ref<GameObject> lvl;
  std::string starterModepath, arcadeModePath, proModePath, modernModePath;
  int soundCount = 0;
  Ref<GameObject> BackCamera;
  // The card shown instead of the run when the level file is bad, and its line of what.
  Ref<GameObject> BrokenLevelPanel;
  Ref<Text> BrokenLevelText;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void LateFixedUpdate() override;

  // DrivingSceneManager.
  DrivingScene sceneKind() const override { return DrivingScene::Parking; }
  const DrivingProfile& profile() const override { return DrivingProfile::Parking(); }
  GameObject* cameraRig() const override { return PlayerCamera.get(); }
  void OnRunFailing() override;

  // Level start.
  void callStartLevel();
  void delayCall();

  // Outcome and progression.
  void Complete_fun() override;
  void Fail_fun();
  void CloseBtn_fun() override;
  void Coin_fun2();
  void SkipLevel_fun();
  void Next_fun();
  void ReStart_fun();
  void Reset_fun();

  // The ends of the lift and slide rides (their animations' last frame).
  void LiftRideEnded();
  void SlideRideEnded();

  // HUD extras of the parking scene.
  void Sound_fun();
  void Delay_Sound();
  void TopCamera();
  // The top view button: opens the top view over the car, or closes it (TopCamera).
  void TopView_fun();

  // The mode's row: progress key, template prefix and parent; nullptr/empty outside 0..3.
  const char* ProgressKey() const;
  const std::string& ModePath() const;
  GameObject* ModeParent() const;

  static void RegisterOperations();

 private:
  void AdvanceProgress();
  void ShowBrokenLevel();
  void RateRun();
  void PlaceCarOnLevel();

  std::string brokenLevel_;  // what is wrong with the level file; empty when it loaded
};

}  // namespace parkade
