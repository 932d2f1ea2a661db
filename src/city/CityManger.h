#pragma once
// CityManger: the manager of the city scene ("CityMode"). It owns one city run.
//
//   state               entered                                   left
//   Building            creation: level and car built             start
//   Waiting for engine  start: car on the start, drive off; HUD    the engine button
//                       0.1 s later, body frozen, rules off
//   Driving             EngineON_OFF_fun: drive on, rules on       finish, tenth traffic hit
//   Finished            the finish: Complete_fun, pre-completion   6 s later (CitySplash)
//   Completion panel    CloseBtn_fun: timer off, coin count-up     next, restart, home
//   Failed              the contact rules: fail panel 2 s later,   next, restart, home
//                       time stopped
//
// The seat belt is fastened once per run, before or after the engine start; until then its
// warning beep plays. Each of the engine, the belt and the finish pays once per run.
// Sections of the source: creation · start · engine and belt · messages · outcome · reload.
#include <array>
#include <string>
#include <vector>

#include "city/OffenceLog.h"
#include "city/CityRuleHooks.h"
#include "controls/DrivingSceneManager.h"
#include "platform/render/Texture.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class Image;
class Text;
class timerScript;

class CityManger : public DrivingSceneManager, public CityRuleHooks {
  PARKADE_COMPONENT(CityManger)
 public:
  static inline Ref<CityManger> Instance;  // published when the scene starts; never cleared
  static constexpr int kLevels = 34;
  static constexpr float kTopSpeed = 50.0f;     // km/h
  static constexpr int kEngineCoins = 35;
  static constexpr int kBeltCoins = 35;
  static constexpr int kFinishCoins = 100;
  static constexpr float kControlDelay = 0.1f;  // the HUD shows this long after the start
  static constexpr float kMusicDelay = 4.0f;    // after the engine start
  static constexpr float kDialogSeconds = 2.0f;
  static constexpr int kCarAttachment = 5;      // the car's child only the city shows

  // Scene-set (the shared ones are in DrivingSceneManager).
  std::string cityLevelPath;
  Ref<GameObject> cityLevel_parent;
  Ref<GameObject> lvl;
  int LevelNumber = 0;
  int LevelID = 0;
  int ModeID = 0;
  Ref<GameObject> PlayerCamera;
  Ref<GameObject> enhine_Btn, seatBelt_Btn, beepSound, hideBtns, dialogImg;
  Ref<Text> dialogTxt, scoreAdTxt;
  Ref<GameObject> trafficlights, stopsign, vehicleHit, shapPanel, trafficPanel;
  Ref<Image> healthBar;
  float remaingCount = 1.0f;
  Ref<Image> lvlShape;
  std::vector<SpriteRef> shapePng;  // by level number
  Ref<timerScript> timeScript;
  Ref<Text> LevelNo;  // the HUD's level number, as the player counts (index + 1)
  Ref<GameObject> BrokenLevelPanel;  // the card shown when the level file is bad
  Ref<Text> BrokenLevelText;

  // Every red light, fine, traffic hit and green bonus of this run, with time and place.
  OffenceLog offences;

  // Lifecycle.
  void Awake() override;
  void Start() override;

  // DrivingSceneManager.
  DrivingScene sceneKind() const override { return DrivingScene::City; }
  const DrivingProfile& profile() const override { return DrivingProfile::City(); }
  GameObject* cameraRig() const override { return PlayerCamera.get(); }
  // Reads the car's contacts after each physics step against the city's rule table.
  void LateFixedUpdate() override;

  // Engine and seat belt.
  void EngineON_OFF_fun();
  void SeatBelt_fun();
  void DelayEngine_fun();
  bool engineStarted() const { return engineOn_; }
  bool beltFastened() const { return beltOn_; }

  // Messages: 2 s later closes the dialog and the four messages, whatever opened them.
  Routine Dialog_fun() override;

  // Outcome and progression.
  void Complete_fun() override;
  void CloseBtn_fun() override;
  void SkipLevel_fun();
  void Next_fun();
  void ReStart_fun();

  // CityRuleHooks.
  float& cityHealth() override { return remaingCount; }
  Image* cityHealthBar() override;
  GameObject* cityHitMessage() override { return vehicleHit.get(); }
  GameObject* cityCheckMessage() override { return shapPanel.get(); }
  SpriteRef cityLevelPicture() override { return LevelPicture(); }
  std::string cityLevelText() override { return LevelText(); }
  GameObject* cityLightMessage() override { return trafficlights.get(); }
  GameObject* cityLightPanel() override { return trafficPanel.get(); }
  void RecordOffence(OffenceKind kind) override;

  // The level's picture (shapePng at the running level; empty past its end).
  SpriteRef LevelPicture() const;
  // The level's own text (lvlTxt of its LevelHolder).
  std::string LevelText() const;

  static void RegisterOperations();

 private:
  void PlaceCarOnStart();
  void FollowCar();
  Routine ShowControls();

  std::string brokenLevel_;  // what is wrong with the level file, if anything
  bool engineOn_ = false;
  bool beltOn_ = false;
};

}  // namespace parkade
