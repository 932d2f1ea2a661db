/*
 * Carries a press on the start-up prompt over to the menu's own prompt. Accept_fun records the
 * press and keeps the object alive across scene loads; Update then polls every frame until the
 * privacy key is stored or the menu's prompt is up. Both ways end with this object destroyed.
 */
#include "menu/StartUpPrivacy.h"

#include "core/StoreKeys.h"
#include "menu/MenuManger.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

void StartUpPrivacy::RegisterOperations() {
  Operations::Register<StartUpPrivacy>("Accept_fun", &StartUpPrivacy::Accept_fun);
  Operations::Register<StartUpPrivacy>("Link_fun", &StartUpPrivacy::Link_fun);
}

bool StartUpPrivacy::showing() const { return !accepted_ && prompt && prompt->activeInHierarchy(); }

void StartUpPrivacy::Accept_fun() {
  // A second press changes nothing.
  if (accepted_) return;
  accepted_ = true;
  if (GameObject* layer = prompt.get()) layer->SetActive(false);
  DontDestroyOnLoad(&gameObject());
}

void StartUpPrivacy::Link_fun(std::string URL) { Device::OpenURL(URL); }

void StartUpPrivacy::Update() {
  if (!accepted_) return;
  // Accepted some other way meanwhile: there is nothing left to hand over.
  if (SettingsStore::Current().HasKey(StoreKeys::PRIVACY)) {
    Destroy(&gameObject());
    return;
  }
  // Looked up afresh each frame, because the menu may not exist yet while its scene loads.
  MenuManger* menu = MenuManger::Instance.get();
  GameObject* menuPrompt = menu ? menu->pages.PrivacyPanel.get() : nullptr;
  if (!menuPrompt || !menuPrompt->activeInHierarchy()) return;
  menu->Accept_fun();
  Destroy(&gameObject());
}

}  // namespace parkade
