/*
 * Halts and restarts the drive by changing the HUD, a panel and the global time scale together,
 * and in some handlers the car's body too. Closing handlers set fixed values instead of restoring
 * saved ones, so time returns to 1 whatever it was before.
 */
#include "controls/PausePanels.h"

#include "controls/DrivingSceneManager.h"
#include "controls/HudControls.h"
#include "platform/scene/Time.h"

namespace parkade {

void PausePanels::Pause(DrivingSceneManager& m) {
  m.PlayProfileSound(m.profile().pauseSound);
  AdRequests::ShowADOnPause();
  DrivingSceneManager::Show(m.ControlPanel, false);
  DrivingSceneManager::Show(m.PausePanel, true);
  if (m.profile().pauseRecordsActivePanel) m.OnPausePanelShown();
  HudControls::SetBodyKinematic(m.Player.get(), true);
  Time::set_timeScale(0.0f);
}

void PausePanels::Resume(DrivingSceneManager& m) {
  m.PlayProfileSound(m.profile().resumeSound);
  HudControls::SetBodyKinematic(m.Player.get(), false);
  Time::set_timeScale(1.0f);
  DrivingSceneManager::Show(m.ControlPanel, true);
  DrivingSceneManager::Show(m.PausePanel, false);
}

void PausePanels::Setting(DrivingSceneManager& m) {
  m.PlayProfileSound(m.profile().settingSound);
  DrivingSceneManager::Show(m.ControlPanel, false);
  DrivingSceneManager::Show(m.SettingPanel, true);
  Time::set_timeScale(0.0f);
}

void PausePanels::BackSetting(DrivingSceneManager& m) {
  m.PlayProfileSound(m.profile().backSettingSound);
  // Setting does not freeze the body, so this only has an effect when something else, such as
  // Pause, left it kinematic.
  if (m.profile().backSettingReleasesBody) HudControls::SetBodyKinematic(m.Player.get(), false);
  Time::set_timeScale(1.0f);
  DrivingSceneManager::Show(m.ControlPanel, true);
  DrivingSceneManager::Show(m.SettingPanel, false);
}

}  // namespace parkade
