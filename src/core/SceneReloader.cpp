/*
 * Reloads a driving scene behind its loading overlay. Each scene has a fixed ReloadDesc, which
 * ReloadScene first hands to PickBackground and then uses to start the load by name. The
 * background choice alternates through a stored flag, so it carries over from one reload to the
 * next.
 */
#include "core/SceneReloader.h"

#include "core/LoadingDisplay.h"
#include "core/SceneOrder.h"
#include "core/StoreKeys.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

const ReloadDesc& SceneReloader::GamePlay() {
  static const ReloadDesc desc{SceneOrder::GamePlay, LoadingBackground::Alternate};
  return desc;
}

const ReloadDesc& SceneReloader::CustomScene() {
  static const ReloadDesc desc{SceneOrder::CustomScene, LoadingBackground::Alternate};
  return desc;
}

const ReloadDesc& SceneReloader::CityMode() {
  static const ReloadDesc desc{SceneOrder::CityMode, LoadingBackground::FlipOnly};
  return desc;
}

void SceneReloader::PickBackground(const ReloadDesc& desc, const LoadingOverlay& overlay) {
  SettingsStore& store = SettingsStore::Current();
  const bool wasSecond = store.GetInt(StoreKeys::Loading) != 0;
  store.SetInt(StoreKeys::Loading, wasSecond ? 0 : 1);
  // FlipOnly leaves after the flag is stored, so its reloads still change which sprite an
  // alternating scene shows next.
  if (desc.background != LoadingBackground::Alternate) return;
  GameObject* bg = overlay.LoadingBg.get();
  Transform* child = bg ? bg->transform().GetChild(1) : nullptr;
  if (Image* image = child ? child->gameObject().GetComponent<Image>() : nullptr)
    image->sprite = overlay.LoadingSprite[wasSecond ? 1 : 0];
}

Routine SceneReloader::ReloadScene(ReloadDesc desc, LoadingOverlay overlay) {
  PickBackground(desc, overlay);
  const auto load = SceneManager::LoadSceneAsync(desc.scene);
  // A failed load must end the loop too, as it would otherwise wait for a completion that never
  // comes.
  while (!load->isDone() && !load->failed()) {
    LoadingDisplay::Show(overlay.LoadingBar.get(), overlay.LoadingPercentage.get(), load->progress());
    const Image* bar = overlay.LoadingBar.get();
    // Read after Show, so the pace follows the bar as displayed; without a bar the raw progress
    // decides.
    const float fill = bar ? bar->fillAmount : load->progress();
    if (fill >= kSlowRefreshFrom) {
      co_await Wait(kSlowRefreshSeconds);
      co_await NextFrame();
    } else {
      co_await NextFrame();
    }
  }
}

}  // namespace parkade
