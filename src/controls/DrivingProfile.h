#pragma once
// DrivingProfile: how the three driving managers' shared handlers differ. The HUD, pause and
// settings handlers are written once (HudControls, PausePanels) and read this table:
//
//   member              GameManger (parking)        CityManger          CustomManger
//   Control_fun         NextClick first             -                   -
//   GearUpDown_fun      ButtonPressed, then         no sounds           no sounds; the active
//                       GearShift_Sound after        50 fwd / 30 rev     player vehicle, fetched
//                       each shift; 25 / 10 km/h                        per step; 20 / 10
//   CamereaChange_fun   rig PlayerCamera            rig PlayerCamera    rig drvCamera
//   Vibrate_fun         ButtonPressed first;        needs a selected    always changes
//                       needs a selected control    control
//   Pause_fun           NextClick first             -                   records activePanel
//   Resume_fun          NextClick first             -                   -
//   Setting_fun         SettingClick first          -                   -
//   BackSetting_fun     ButtonPressed first;        leaves the body     releases the body
//                       releases the body
//   ScoreCount          Coin_Count each coin        silent              silent
//   Home_fun            NextClick first             -                   -
//
//   loading             "GamePlay", alternate   "CityMode", flip    "CustomScene", alternate
//
// (The rig is each manager's cameraRig(); Sound_fun and TopCamera are the parking manager's own.)
#include <optional>

#include "core/SoundType.h"

namespace parkade {

struct ReloadDesc;

struct DrivingProfile {
  const char* manager = "";
  const ReloadDesc* reload = nullptr;  // the manager's row of the reload table (SceneReloader)
  std::optional<SoundType> controlSound{};
  bool gearSounds = false;
  float forwardTopSpeed = 25.0f;  // km/h, the unit of the car's speed reading
  float reverseTopSpeed = 10.0f;
  bool gearOnActiveVehicle = false;
  std::optional<SoundType> vibrateSound{};
  bool vibrateNeedsSelection = true;
  std::optional<SoundType> pauseSound{}, resumeSound{}, settingSound{}, backSettingSound{};
  bool backSettingReleasesBody = true;
  bool pauseRecordsActivePanel = false;
  std::optional<SoundType> countUpTick{};  // each coin of the completion count-up
  std::optional<SoundType> homeSound{};

  static const DrivingProfile& Parking();
  static const DrivingProfile& City();
  static const DrivingProfile& Custom();
};

}  // namespace parkade
