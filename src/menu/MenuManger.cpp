/*
 * Brings the menu scene up from the stored settings and gives the menu's parts their shared
 * helpers for coins, sound and the camera. Awake settles which manager is the Instance, and Start
 * then fills the pages in a fixed order, with the first-run defaults stored ahead of the steps
 * that read them. What has to outlast the scene is kept in the SettingsStore. RegisterOperations
 * ties each operation name to a method, so controls and delayed calls can reach the parts by
 * string.
 */
#include "menu/MenuManger.h"

#include <string>

#include "core/AdsManager.h"
#include "core/AnalyticsEvents.h"
#include "core/RotateCamera.h"
#include "core/StoreKeys.h"
#include "menu/CoinBalance.h"
#include "menu/CoinCounter.h"
#include "menu/MenuUi.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/audio/AudioListener.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/device/Device.h"
#include "platform/scene/Operations.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {
constexpr int kSpeedMeterIntro = 1;  // "SpeedMeter" when the menu was the last scene left
}  // namespace

// --- Creation, start-up and the disable hook --------------------------------------------

void MenuManger::Awake() {
  // A second manager in the same scene removes itself; the first one stays the Instance.
  MenuManger* other = Instance.get();
  // Instance is not cleared when a menu goes away, so it can still point at a manager of an
  // earlier scene. The scene comparison lets the new manager take over in that case, and one
  // already marked for destruction does not count as a rival either.
  if (other && other != this && other->gameObject().scene() == gameObject().scene() &&
      !other->gameObject().pendingDestroy()) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void MenuManger::Start() {
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->LoadInterstitialAd();
    // No banner until the privacy prompt has been accepted (Accept_fun shows it then).
    if (SettingsStore::Current().GetString(StoreKeys::PRIVACY) == "Yes") ads->ShawBanner();
  }
  Device::SetKeepScreenOn(true);
  AnalyticsService::CustomEvent(AnalyticsEvents::MainMenu);
  // This has to stay ahead of FirstRun. FirstRun puts both sliders at 1.0 without storing
  // SliderValue or MusicValue, so reading the store after it would overwrite those positions.
  ApplyStoredSliders();
  RewardCalendar::Manager().Init();
  SettingsStore& store = SettingsStore::Current();
  // The mere presence of the key marks a later start. FirstRun does not write it, so leaving the
  // menu before Accept_fun has run makes the next start show the prompt and store the defaults
  // again.
  if (!store.HasKey(StoreKeys::PRIVACY)) {
    MenuUi::Show(pages.PrivacyPanel);
    FirstRun();
  } else {
    MenuUi::Hide(pages.PrivacyPanel);
  }
  // OnDisable and OnApplicationPause store the value tested here. Any other stored value keeps the
  // intro hidden, and after the prompt Accept_fun shows it directly.
  MenuUi::SetActive(pages.speedMeter, store.GetInt(StoreKeys::SpeedMeter) == kSpeedMeterIntro);
  MenuUi::SetText(pages.SpecialTxt.get(), std::to_string(store.GetInt(StoreKeys::SpecialOffer)));
  UnLock_Level();
  delay_fun();
  SoundVolme_fun();
  MusicVolume_fun();
  garage.ShowStoredCar();
  GetCarColors();
  GetCarRims();
  SetFillerImage();
}

// The values are set without notifying, so restoring a slider does not set off its change
// handling. Start applies the volumes itself further down. A slider that is not set in the scene
// is skipped.
void MenuManger::ApplyStoredSliders() {
  SettingsStore& store = SettingsStore::Current();
  if (Slider* s = pages.MySlider.get()) s->SetValueWithoutNotify(store.GetFloat(StoreKeys::SliderValue));
  if (Slider* s = pages.mucicSlider.get()) s->SetValueWithoutNotify(store.GetFloat(StoreKeys::MusicValue));
}

// Start calls this while the privacy key is absent. Progress, paints and rims are written here
// before UnLock_Level, GetCarColors and GetCarRims run, so those steps work on a filled store.
void MenuManger::FirstRun() {
  SettingsStore& store = SettingsStore::Current();
  store.SetInt(StoreKeys::Loading, 0);
  for (int mode = 0; mode < StoreKeys::kModeCount; ++mode) store.SetInt(StoreKeys::ModeProgress(mode), 0);
  store.SetInt(StoreKeys::CarON, 0);
  store.SetInt(StoreKeys::totalBuyCars, kFirstBuyCount);
  AudioListener::set_volume(1.0f);
  if (Slider* s = pages.MySlider.get()) s->SetValueWithoutNotify(1.0f);
  if (Slider* s = pages.mucicSlider.get()) s->SetValueWithoutNotify(1.0f);
  store.SetFloat(StoreKeys::fillerImg, 0.0f);
  store.SetInt(StoreKeys::body_Color, 1);
  store.SetInt(StoreKeys::SpecialOffer, 0);
  store.SetInt(StoreKeys::CarON, 0);
  // A preset needs two entries: the unlocked flag for the colour and the number of the colour in
  // use. Car 0 has preset 18, so Color(18, 0) is unlocked and ColorNO(0) becomes 18; car 3 gets 15
  // the same way. A car added without a value in kPresetColour would get colour 0, since C++
  // zero-fills the rest of the array.
  for (int car = 0; car < Garage::kCarCount; ++car) {
    store.SetInt(StoreKeys::Color(kPresetColour[car], car), CarCustomisation::kColourUnlocked);
    store.SetInt(StoreKeys::ColorNO(car), kPresetColour[car]);
  }
  // Rims follow the same pair of writes with the car's own index as the rim, so car 4 starts with
  // rim 4 unlocked and in use. Every car index must therefore also be a valid rim index.
  for (int car = 0; car < Garage::kCarCount; ++car) {
    store.SetInt(StoreKeys::Rims(car, car), CarCustomisation::kRimUnlocked);
    store.SetInt(StoreKeys::RimsNo(car), car);
  }
}

// The repair goes first, so the locks and the cars earned by passing levels are worked out after
// any correction to the stored progress. It is also registered by name and can run again after
// Start.
void MenuManger::UnLock_Level() {
  LevelGrids::RepairProgress();
  levels.DrawLocks();
  garage.ApplyPassLevelUnlocks();
}

// Start calls this directly, with no delay, and it is not among the registered operations.
// FirstRun must have run before it, because the progress numbers come after the reset of every
// mode.
void MenuManger::delay_fun() {
  ShowCoins(CoinBalance::Get(), false);  // the start shows the balance as it is
  Control_fun(SettingsStore::Current().GetInt(StoreKeys::ControlType));
  levels.WriteProgressNumbers();
}

void MenuManger::SetFillerImage() {
  // Without the object or its Image nothing is drawn and nothing fails. On a first start the fill
  // is 0, as FirstRun has just stored it.
  if (GameObject* filler = pages.fillerImg.get())
    if (auto* image = filler->GetComponent<Image>())
      image->fillAmount = SettingsStore::Current().GetFloat(StoreKeys::fillerImg);
}

// The mark stays in the store until something else overwrites it, and the next Start reads it to
// decide on the intro.
void MenuManger::OnDisable() { SettingsStore::Current().SetInt(StoreKeys::SpeedMeter, kSpeedMeterIntro); }

// Going to the background is how a phone closes an app: the next start counts as one after a
// run that ended in the menu.
void MenuManger::OnApplicationPause(bool paused) {
  if (paused) SettingsStore::Current().SetInt(StoreKeys::SpeedMeter, kSpeedMeterIntro);
}

// --- Shared helpers ---------------------------------------------------------------------

void MenuManger::ShowCoins(int balance, bool count) {
  // Without a CoinCounter the label is written at once and the count flag makes no difference.
  // With one, the flag chooses between counting to the balance and jumping to it.
  CoinCounter* counter = pages.CoinsMain ? pages.CoinsMain->GetComponent<CoinCounter>() : nullptr;
  if (!counter) MenuUi::SetText(MenuUi::ChildLabel(pages.CoinsMain, 0), std::to_string(balance));
  else if (count) counter->CountTo(balance);
  else counter->SetNow(balance);
}

void MenuManger::SetCameraOrbit(bool on) {
  // The orbit component is switched, not the camera object, so the view stays on screen while it
  // stands still. Play_fun turns it off and BackToMainMenu turns it on again.
  if (GameObject* camera = pages.CameraMain.get())
    if (auto* orbit = camera->GetComponent<RotateCamera>()) orbit->set_enabled(on);
}

void MenuManger::PlaySound(SoundType kind) {
  // A menu running without a SoundManager stays silent; callers need no check of their own.
  if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySingleSFX(kind);
}

void MenuManger::PlayMusic(SoundType kind) {
  if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayMusicLoop(kind);
}

void MenuManger::HideLockCarPanel_fun() { MenuUi::Hide(garage.lockCarPanel); }

// --- Operations by name -----------------------------------------------------------------

void MenuManger::RegisterOperations() {
  using M = MenuManger;
  // The auto parameter lets one helper take methods of different shapes: Play_fun has no argument,
  // Mode_fun takes an int and Link_fun a string. The strings are what callers bind to, so changing
  // one cuts off every control that uses it, while a method can be renamed freely.
  const auto reg = [](const char* name, auto method) { Operations::Register<M>(name, method); };
  reg("UnLock_Level", &M::UnLock_Level);
  reg("Play_fun", &M::Play_fun);
  reg("Mode_fun", &M::Mode_fun);
  reg("LevelSelection", &M::LevelSelection);
  reg("CustomMode_Load", &M::CustomMode_Load);
  reg("TopBack_fun", &M::TopBack_fun);
  reg("LinkButton_fun", &M::LinkButton_fun);
  reg("Link_fun", &M::Link_fun);
  // MenuOffers also uses this string in Invoke and CancelInvoke, so all three must match.
  reg("HideWellCome_panel", &M::HideWellCome_panel);
  reg("CloseWellCome_panel", &M::CloseWellCome_panel);
  reg("Grage_fun", &M::Grage_fun);
  reg("Next_fun", &M::Next_fun);
  reg("Pre_fun", &M::Pre_fun);
  reg("CarLock_fun", &M::CarLock_fun);
  reg("btnUnlockCar", &M::btnUnlockCar);
  reg("unlockCarDilog_fun", &M::unlockCarDilog_fun);
  reg("HideLockCarPanel_fun", &M::HideLockCarPanel_fun);
  reg("Color_fun", &M::Color_fun);
  reg("Skin_fun", &M::Skin_fun);
  reg("Rims_fun", &M::Rims_fun);
  reg("setCarColor", &M::setCarColor);
  reg("setCarRims", &M::setCarRims);
  reg("GetCarColors", &M::GetCarColors);
  reg("GetCarRims", &M::GetCarRims);
  reg("unlockColor", &M::unlockColor);
  reg("unlockSkin", &M::unlockSkin);
  reg("unlockRims", &M::unlockRims);
  // Each pop-up's coin button may be bound under either name of its pair.
  reg("btnUnlockColorCoins", &M::btnUnlockColorCoins);
  reg("UnlockCarColor", &M::btnUnlockColorCoins);
  reg("btnUnlockSkinCoins", &M::btnUnlockSkinCoins);
  reg("UnlockCarSkins", &M::btnUnlockSkinCoins);
  reg("btnUnlockRimsCoins", &M::btnUnlockRimsCoins);
  reg("UnlockCarRims", &M::btnUnlockRimsCoins);
  reg("HideColorPopUP_fun", &M::HideColorPopUP_fun);
  reg("HideSkinsPopUp_fun", &M::HideSkinsPopUp_fun);
  reg("HideRimsPopUp_fun", &M::HideRimsPopUp_fun);
  reg("Setting_fun", &M::Setting_fun);
  reg("Setting_fun2", &M::Setting_fun2);
  reg("Control_fun", &M::Control_fun);
  reg("SoundVolme_fun", &M::SoundVolme_fun);
  reg("MusicVolume_fun", &M::MusicVolume_fun);
  reg("Accept_fun", &M::Accept_fun);
  reg("SpeedMeter_fun", &M::SpeedMeter_fun);
  // HideWellCome_panel invokes this name to open the calendar by itself.
  reg("btnDailyRewards", &M::btnDailyRewards);
  reg("HideRewardPanel_fun", &M::HideRewardPanel_fun);
  reg("RewaedCar_fun", &M::RewaedCar_fun);
  reg("Coin_fun", &M::Coin_fun);
  reg("Coin_fun2", &M::Coin_fun2);
  reg("SpecialOffer_fun", &M::SpecialOffer_fun);
  reg("HideSpecialOffer_fun", &M::HideSpecialOffer_fun);
  reg("SpecialOfferCarUnlock_fun", &M::SpecialOfferCarUnlock_fun);
  reg("ShowAD", &M::ShowAD);
  reg("ShowRewarded", &M::ShowRewarded);
  reg("HideInternetDialog", &M::HideInternetDialog);
}

}  // namespace parkade
