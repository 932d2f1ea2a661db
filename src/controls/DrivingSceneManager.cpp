#include "controls/DrivingSceneManager.h"

#include "controls/HudControls.h"
#include "controls/PausePanels.h"
#include "core/SoundManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

Ref<DrivingSceneManager>& Slot(DrivingScene kind) {
  static Ref<DrivingSceneManager> slots[3];
  return slots[static_cast<int>(kind)];
}

}  // namespace

void DrivingSceneManager::Publish() { Slot(sceneKind()) = this; }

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

void DrivingSceneManager::Pause_fun() { PausePanels::Pause(*this); }
void DrivingSceneManager::Resume_fun() { PausePanels::Resume(*this); }
void DrivingSceneManager::Setting_fun() { PausePanels::Setting(*this); }
void DrivingSceneManager::BackSetting_fun() { PausePanels::BackSetting(*this); }

}  // namespace parkade
