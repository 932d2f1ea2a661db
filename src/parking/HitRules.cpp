#include "parking/HitRules.h"

#include <string>

#include "controls/CityRuleHooks.h"
#include "controls/HudControls.h"
#include "core/CameraShake.h"
#include "core/ColorBlink.h"
#include "core/AnalyticsEvents.h"
#include "parking/PlayerController.h"
#include "parking/timerScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {

void RedirectTimer(const Ref<Text>& to) {
  if (timerScript* t = timerScript::Instance.get()) t->timeText = to;
}

void Blink(GameObject& hit) {
  if (auto* blink = hit.GetComponent<ColorBlink>()) blink->StartBlinking();
  else hit.AddComponent<ColorBlink>();  // it starts blinking by itself
}

void Shake() {
  Camera* cam = Camera::main();
  if (!cam) return;
  if (auto* shake = cam->gameObject().GetComponent<CameraShake>()) {
    shake->shakeAmount = HitRules::kShake;
    shake->shakeDuration = HitRules::kShake;
  }
}

}  // namespace

const FailSteps& FailSteps::Of(DrivingScene kind) {
  static const FailSteps parking{AnalyticsEvents::ParkingFailLevel, false, true, true};
  static const FailSteps custom{AnalyticsEvents::CustomFailLevel, false, true, false};
  static const FailSteps city{AnalyticsEvents::CityFailLevel, true, false, false};
  switch (kind) {
    case DrivingScene::Parking: return parking;
    case DrivingScene::Custom: return custom;
    case DrivingScene::City: return city;
  }
  return parking;
}

void HitRules::CountedHit(PlayerController& car, GameObject& hit, DrivingScene scene) {
  DrivingSceneManager* m = car.ManagerOf(scene);
  if (!m || !car.isCheck) return;
  Blink(hit);
  if (!m->isCamera) Shake();
  if (m->RemaingCount >= static_cast<int>(m->countImg.size())) return;
  if (GameObject* marker = m->countImg[static_cast<std::size_t>(m->RemaingCount)].get()) marker->SetActive(false);
  m->RemaingCount += 1;
  if (m->ReMaingHits) m->ReMaingHits->text = std::to_string(m->RemaingCount);
  car.PlaySound(SoundType::CountDown);
  if (m->RemaingCount == 4 && m->driveRunning()) car.StartCoroutine(FailRun(&car, m));
}

void HitRules::TrafficHit(PlayerController& car) {
  DrivingSceneManager* m = car.ManagerOf(DrivingScene::City);
  CityRuleHooks* city = m ? m->cityHooks() : nullptr;
  if (!city || !car.isCheck) return;
  float& health = city->remaingCount();
  health += -kTrafficDamage;
  if (Image* bar = city->healthBar()) bar->fillAmount = health;
  if (GameObject* msg = city->vehicleHit()) msg->SetActive(true);
  car.PlaySound(SoundType::DeathSound);
  car.StartCoroutine(city->Dialog_fun());
  if (health <= 0.0f) car.StartCoroutine(FailRun(&car, m));
}

Routine HitRules::FailRun(Ref<PlayerController> car, Ref<DrivingSceneManager> m) {
  const FailSteps& steps = FailSteps::Of(m->sceneKind());
  car->isCheck = false;
  m->ShowAD();
  if (steps.failSound) car->PlaySound(SoundType::LevelFailed);
  if (!steps.eventAtPanel) AnalyticsService::CustomEvent(steps.event);
  m->OnRunFailing();
  if (m->ControlPanel) m->ControlPanel->SetActive(false);
  if (steps.timerAtHit) RedirectTimer(m->FailTimer);
  co_await Wait(kFailDelay);
  if (!car || !m) co_return;
  if (m->FailPanel) m->FailPanel->SetActive(true);
  m->OnFailPanelShown();
  if (steps.eventAtPanel) AnalyticsService::CustomEvent(steps.event);
  HudControls::StopSound(m->ReverseCar_sound.get());
  if (!steps.timerAtHit) RedirectTimer(m->FailTimer);
  car->Freeze(true);
  Time::set_timeScale(0.0f);
}

}  // namespace parkade
