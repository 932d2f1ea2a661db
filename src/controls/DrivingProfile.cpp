/*
 * Holds the settings tables of the three driving scenes as function-local statics, each built on
 * its first call and returned by reference, so a caller may keep the reference for the rest of the
 * run. A field left out of an initializer takes its default from the header, so a sound not named
 * here stays empty and PlayProfileSound skips it.
 */
#include "controls/DrivingProfile.h"

#include "core/SceneReloader.h"

namespace parkade {

const DrivingProfile& DrivingProfile::Parking() {
  // Designated initializers have to follow the order of the members in the struct. The table keeps
  // only the address of its reload row, so that row must outlive it.
  static const DrivingProfile p{
      .manager = "GameManger",
      .reload = &SceneReloader::GamePlay(),
      .controlSound = SoundType::NextClick,
      .gearSounds = true,
      .forwardTopSpeed = 25.0f,
      .reverseTopSpeed = 10.0f,
      .gearOnActiveVehicle = false,
      .vibrateSound = SoundType::ButtonPressed,
      .vibrateNeedsSelection = true,
      .pauseSound = SoundType::NextClick,
      .resumeSound = SoundType::NextClick,
      .settingSound = SoundType::SettingClick,
      .backSettingSound = SoundType::ButtonPressed,
      .backSettingReleasesBody = true,
      .pauseRecordsActivePanel = false,
      .countUpTick = SoundType::Coin_Count,
      .homeSound = SoundType::NextClick,
  };
  return p;
}

const DrivingProfile& DrivingProfile::City() {
  static const DrivingProfile p{
      .manager = "CityManger",
      .reload = &SceneReloader::CityMode(),
      .forwardTopSpeed = 50.0f,
      .reverseTopSpeed = 30.0f,
      .vibrateNeedsSelection = true,
      .backSettingReleasesBody = false,
  };
  return p;
}

const DrivingProfile& DrivingProfile::Custom() {
  static const DrivingProfile p{
      .manager = "CustomManger",
      .reload = &SceneReloader::CustomScene(),
      .forwardTopSpeed = 20.0f,
      .reverseTopSpeed = 10.0f,
      .gearOnActiveVehicle = true,
      .vibrateNeedsSelection = false,
      .backSettingReleasesBody = true,
      .pauseRecordsActivePanel = true,
  };
  return p;
}

}  // namespace parkade
