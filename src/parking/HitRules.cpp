/*
 * Scores the car's hits and plays out the failure they lead to. CountedHit filters a contact,
 * gives the visual and sound feedback and advances the hit count kept on the scene's manager; at
 * four it starts FailRun as a coroutine on the car. FailRun works in two halves around a delay,
 * and the FailSteps row picks the half in which the event and the timer redirect happen.
 */
#include "parking/HitRules.h"

#include <string>

#include "controls/HudControls.h"
#include "core/CameraShake.h"
#include "core/ColorBlink.h"
#include "parking/CarSounds.h"
#include "parking/PlayerController.h"
#include "parking/timerScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

void Blink(GameObject& hit) {
  if (auto* blink = hit.GetComponent<ColorBlink>()) blink->StartBlinking();
  else hit.AddComponent<ColorBlink>();  // it starts blinking by itself
}

void Shake() {
  Camera* cam = Camera::main();
  if (!cam) return;
  if (auto* shake = cam->gameObject().GetComponent<CameraShake>()) {
    shake->shakeAmount = HitRules::kShake;
    // One constant feeds both strength and duration, so changing kShake alters both.
    shake->shakeDuration = HitRules::kShake;
  }
}

}  // namespace

void HitRules::RedirectTimer(const Ref<Text>& to) {
  if (timerScript* t = timerScript::Instance.get()) t->timeText = to;
}

void HitRules::CountedHit(PlayerController& car, DrivingSceneManager& m, GameObject& hit, const FailSteps& steps) {
  if (!car.isCheck || !car.touches.IsNewTouch(hit)) return;
  Blink(hit);
  if (!m.isCamera) Shake();
  // RemaingCount doubles as the index of the next marker: at 2, countImg[2] is hidden and the
  // count becomes 3. Once the list is used up, hits still blink and shake but no longer count, so
  // failing on the fourth hit needs at least four entries.
  if (m.RemaingCount >= static_cast<int>(m.countImg.size())) return;
  if (GameObject* marker = m.countImg[static_cast<std::size_t>(m.RemaingCount)].get()) marker->SetActive(false);
  m.RemaingCount += 1;
  if (m.ReMaingHits) m.ReMaingHits->text = std::to_string(m.RemaingCount);
  car.PlaySound(SoundType::CountDown);
  if (auto* sounds = car.GetComponent<CarSounds>()) sounds->Impact(car.myDRVComponent ? car.myDRVComponent->speedKmh() : 0.0f);
  // Tested for equality, so a fifth counted hit cannot start a second FailRun.
  if (m.RemaingCount == 4 && m.driveRunning()) car.StartCoroutine(FailRun(&car, &m, steps));
}

// `steps` is one of the scenes' static rows, so it outlives the routine.
Routine HitRules::FailRun(Ref<PlayerController> car, Ref<DrivingSceneManager> m, const FailSteps& steps) {
  // Cleared ahead of the delay, so CountedHit turns away contacts made while it runs.
  car->isCheck = false;
  m->ShowAD();
  if (steps.failSound) car->PlaySound(SoundType::LevelFailed);
  if (!steps.eventAtPanel) AnalyticsService::CustomEvent(steps.event);
  m->OnRunFailing();
  if (m->ControlPanel) m->ControlPanel->SetActive(false);
  if (steps.timerAtHit) RedirectTimer(m->FailTimer);
  co_await Wait(kFailDelay);
  // Either object may be gone after the wait, so both handles are tested again before use.
  if (!car || !m) co_return;
  if (m->FailPanel) m->FailPanel->SetActive(true);
  m->OnFailPanelShown();
  if (steps.eventAtPanel) AnalyticsService::CustomEvent(steps.event);
  HudControls::StopSound(m->ReverseCar_sound.get());
  if (!steps.timerAtHit) RedirectTimer(m->FailTimer);
  car->Freeze(true);
  // Comes after the wait, which counts game time and would not end at scale zero.
  Time::set_timeScale(0.0f);
}

}  // namespace parkade
