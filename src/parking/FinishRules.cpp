/*
 * Parking runs the whole finish sequence in one call, from sound and scoring to panels and the
 * final camera change, while the small helpers each do one step and tolerate missing objects or
 * components. The car's isCheck flag gates the sequence.
 */
#include "parking/FinishRules.h"

#include "controls/DrivingSceneManager.h"
#include "controls/HudControls.h"
#include "core/AnalyticsEvents.h"
#include "core/ChildIndex.h"
#include "core/RotateCamera.h"
#include "parking/PlayerController.h"
#include "parking/timerScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleCamera.h"

namespace parkade {

void FinishRules::HideMountedCamera(PlayerController& car) {
  if (Transform* mounted = car.transform().GetChild(ChildIndex::CarMountedCamera)) mounted->gameObject().SetActive(false);
}

void FinishRules::PlayParticles(const Ref<GameObject>& particles) {
  if (!particles) return;
  if (auto* fx = particles->GetComponent<ParticleEffect>()) fx->Play();
}

void FinishRules::OrbitWith(GameObject* rig) {
  if (!rig) return;
  // Each component is looked up separately, so a rig without a RotateCamera still stops following.
  if (auto* follow = rig->GetComponent<VehicleCamera>()) follow->set_enabled(false);
  if (auto* orbit = rig->GetComponent<RotateCamera>()) orbit->set_enabled(true);
}

void FinishRules::Parking(PlayerController& car, DrivingSceneManager& manager) {
  if (!car.isCheck) return;
  DrivingSceneManager* m = &manager;
  car.PlaySound(SoundType::LevelComplete);
  car.LevelOn_fun();
  // Clearing the flag makes further contacts return at the top, so the level isn't completed and
  // paid twice.
  car.isCheck = false;
  HideMountedCamera(car);
  HudControls::SetChaseCameraEnabled(m->cameraRig(), true);
  // In the parking manager this rates the run from the car's pose and the timer, so it runs while
  // the car still stands as it arrived.
  m->Complete_fun();
  AnalyticsService::CustomEvent(AnalyticsEvents::ParkingLevelComplete);
  PlayParticles(m->particles_);
  DrivingSceneManager::Show(m->ControlPanel, false);
  if (timerScript* t = timerScript::Instance.get()) t->timeText = m->CompleteTimer;
  DrivingSceneManager::Show(m->BeforeCompletePanel, true);
  car.Freeze(true);
  car.SetDriveEnabled(false);
  OrbitWith(m->cameraRig());
}

}  // namespace parkade
