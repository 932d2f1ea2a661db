#include "core/loadingScreen.h"

#include "core/LoadingDisplay.h"
#include "core/SceneOrder.h"
#include "core/StoreKeys.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

void loadingScreen::OnEnable() {
  currentScene = SettingsStore::Current().GetInt(StoreKeys::LoadScene);
  StartCoroutine(LoadAfterDelay());
}

Routine loadingScreen::LoadAfterDelay() {
  co_await Wait(LoadingTime);
  if (SceneManager::GetActiveScene().buildIndex() == SceneOrder::kStartUp) currentScene = SceneOrder::kMainMenu;
  const auto load = SceneManager::LoadSceneAsync(currentScene);
  // A load that could not start has said why on stderr; the screen simply stays.
  while (!load->isDone() && !load->failed()) {
    LoadingDisplay::Show(LoadingBar.get(), LoadingPercentage.get(), load->progress());
    co_await NextFrame();
  }
}

}  // namespace parkade
