/*
 * Carries what the driving managers share: the registry that finds the running manager, the
 * completion count-up, the reload and the restoring of saved HUD settings. A manager publishes
 * itself into the slot of its kind, and Running() later picks one whose object sits in the active
 * scene. The button handlers only pass the manager on to HudControls or PausePanels. Scene
 * differences come in through profile() and the virtual methods.
 */
#include "controls/DrivingSceneManager.h"

#include "controls/HudControls.h"
#include "controls/PausePanels.h"
#include "core/HomeAction.h"
#include "core/SceneReloader.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "platform/device/Device.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

// One slot for each kind, indexed by the enum's value, so a further DrivingScene needs a longer
// array here and an entry in the loop of Running().
Ref<DrivingSceneManager>& Slot(DrivingScene kind) {
  static Ref<DrivingSceneManager> slots[3];
  return slots[static_cast<int>(kind)];
}

}  // namespace

// Replaces whatever manager of this kind was there before. It asks the virtual sceneKind(), which
// is pure in this class, so it must not be called from this class's constructor.
void DrivingSceneManager::Publish() { Slot(sceneKind()) = this; }

void DrivingSceneManager::SetText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}

void DrivingSceneManager::ShowBrokenLevelCard(const Ref<GameObject>& card, const Ref<Text>& line,
                                              const std::string& problem) {
  Show(ControlPanel, false);
  SetText(line, problem);
  Show(card, true);
  Time::set_timeScale(0.0f);
}

DrivingSceneManager* DrivingSceneManager::Published(DrivingScene kind) { return Slot(kind).get(); }

DrivingSceneManager* DrivingSceneManager::Running() {
  Scene* active = &SceneManager::GetActiveScene();
  for (DrivingScene k : {DrivingScene::Parking, DrivingScene::Custom, DrivingScene::City}) {
    DrivingSceneManager* m = Published(k);
    if (m && m->gameObject().scene() == active) return m;
  }
  return nullptr;
}

VehicleController* DrivingSceneManager::gearCar() const { return playerCarController.get(); }

void DrivingSceneManager::playSound(SoundType kind) {
  if (SoundManager* sm = SoundManager::Instance.get()) sm->PlaySingleSFX(kind);
}

void DrivingSceneManager::Home_fun() {
  PlayProfileSound(profile().homeSound);
  HomeAction::Go();
}

void DrivingSceneManager::Link_fun(std::string url) {
  if (Device::IsOpenableURL(url)) Device::OpenURL(url);
}

void DrivingSceneManager::OpenCompletePanel() {
  SetText(CompleteReward, std::to_string(SettingsStore::Current().GetInt(StoreKeys::TotalCoins)));
  // The panel goes up before the hook and CloseBtn_fun, so a manager's override of either finds it
  // already shown.
  Show(CompletePanel, true);
  OnCompletePanelShown();
  CloseBtn_fun();
  Show(BeforeCompletePanel, false);
}

void DrivingSceneManager::StartScoreCount() { StartCoroutine(ScoreCount()); }

// The steps keep to their own clock (each due kCoinStep after the last was due, not after it
// was shown), so a frame rate that does not divide the step still counts 100 coins in 2 s.
Routine DrivingSceneManager::ScoreCount() {
  // The target is read once, so coins stored during the count are not included. If currentValue
  // has already reached it, the loop never runs and the label keeps its text. From 150 to 250
  // there are 100 steps, the last due 2 seconds after the start.
  tmpValue = SettingsStore::Current().GetInt(StoreKeys::TotalCoins);
  double due = Time::time();
  while (currentValue < tmpValue) {
    currentValue += 1;
    due += kCoinStep;
    // The small tolerance absorbs the rounding of repeated additions, which could otherwise hold a
    // step back by a frame.
    co_await WaitUntil([due] { return Time::time() + 1e-6 >= due; });
    PlayProfileSound(profile().countUpTick);
    if (Text* label = CompleteReward.get()) label->text = std::to_string(currentValue);
  }
}

Routine DrivingSceneManager::loading() {
  // The reload row is dereferenced unchecked and defaults to null in the header, so a new profile
  // has to set it.
  return SceneReloader::ReloadScene(*profile().reload,
                                    LoadingOverlay{LoadingBg, LoadingBar, LoadingPercentage, LoadingSprite});
}

void DrivingSceneManager::ShowLoadingAndReload() {
  Show(LoadingBg, true);
  StartCoroutine(loading());
}

void DrivingSceneManager::Control_fun(int value_) { HudControls::Control(*this, value_); }
void DrivingSceneManager::GearUpDown_fun() { HudControls::GearUpDown(*this); }
void DrivingSceneManager::RightInd_fun() { HudControls::RightIndicator(*this); }
void DrivingSceneManager::LeftInd_fun() { HudControls::LeftIndicator(*this); }
void DrivingSceneManager::ParkingModeLight_fun() { HudControls::Hazard(*this); }
void DrivingSceneManager::CamereaChange_fun() { HudControls::CameraChange(*this); }
void DrivingSceneManager::SoundVolme_fun() { HudControls::EffectsVolume(*this); }
void DrivingSceneManager::MusicVolume_fun() { HudControls::MusicVolume(*this); }
void DrivingSceneManager::Vibrate_fun() { HudControls::Vibrate(*this); }
void DrivingSceneManager::Delay_Vibrate() { HudControls::RedrawVibrate(*this); }

void DrivingSceneManager::RestoreHudSettings() {
  const SettingsStore& store = SettingsStore::Current();
  if (MySlider) MySlider->SetValueWithoutNotify(store.GetFloat(StoreKeys::SliderValue));
  if (musicSlider) musicSlider->SetValueWithoutNotify(store.GetFloat(StoreKeys::MusicValue));
  // This is the button's own handler, so a profile with a controlSound plays it here too.
  Control_fun(store.GetInt(StoreKeys::ControlType));
  SoundVolme_fun();
  // Only redraws from the store; Vibrate_fun could flip the saved setting.
  Delay_Vibrate();
}

void DrivingSceneManager::Pause_fun() { PausePanels::Pause(*this); }
void DrivingSceneManager::Resume_fun() { PausePanels::Resume(*this); }
void DrivingSceneManager::Setting_fun() { PausePanels::Setting(*this); }
void DrivingSceneManager::BackSetting_fun() { PausePanels::BackSetting(*this); }

}  // namespace parkade
