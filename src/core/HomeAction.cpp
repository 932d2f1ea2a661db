/*
 * Leaves a driving scene for the menu, resetting the stored speed meter value and the time scale,
 * which would outlive the scene.
 */
#include "core/HomeAction.h"

#include "core/SceneOrder.h"
#include "core/StoreKeys.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

void HomeAction::Go() {
  SceneManager::LoadScene(SceneOrder::MainMenu);
  SettingsStore::Current().SetInt(StoreKeys::SpeedMeter, 2);
  Time::set_timeScale(1.0f);
}

}  // namespace parkade
