/*
 * Holds the course's own contact rows and what reaching the target does. The manager drains
 * contacts through Table after each physics step, and Finish turns a running drive into a
 * completed one by way of the manager, the car and the camera.
 */
#include "custom/CustomRules.h"

#include <vector>

#include "controls/DrivingSceneManager.h"
#include "controls/HudControls.h"
#include "core/AnalyticsEvents.h"
#include "core/Tags.h"
#include "parking/FinishRules.h"
#include "parking/PlayerController.h"
#include "parking/PropRules.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/scene/GameObject.h"

namespace parkade {

const FailSteps CustomRules::kFail{.event = AnalyticsEvents::CustomFailLevel, .eventAtPanel = false,
                                   .failSound = true, .timerAtHit = false};

ContactRuleTable CustomRules::Table() {
  using K = ContactKind;
  using P = ContactPhase;
  using M = DrivingSceneManager;
  static const ContactRule own[] = {
      {K::Collision, P::Enter, Tags::Obstacle, [](PlayerController& car, M& m, GameObject& o) { HitRules::CountedHit(car, m, o, kFail); }},
      {K::Collision, P::Enter, Tags::Target, [](PlayerController& car, M& m, GameObject& o) { Finish(car, m, o); }},
  };
  // Both arrays are built on the first call and kept, so the call made every physics step just
  // hands the table back.
  static const std::vector<ContactRule> table = CarContacts::Join({PropRules::AnyScene(), own});
  return table;
}

void CustomRules::Finish(PlayerController& car, DrivingSceneManager& m, GameObject& target) {
  // EndDrive below clears this flag, so further touches of the target while the drive is over pay
  // no second reward.
  if (!m.driveRunning()) return;
  if (GameObject* piece = target.parent())
    if (Transform* arrow = piece->transform().Find("Arrow")) arrow->gameObject().SetActive(false);
  car.PlaySound(SoundType::LevelComplete);
  AnalyticsService::CustomEvent(AnalyticsEvents::CustomLevelComplete);
  m.EndDrive();
  HudControls::SetChaseCameraEnabled(m.cameraRig(), true);
  m.Complete_fun();
  DrivingSceneManager::Show(m.particles_, true);
  FinishRules::PlayParticles(m.particles_);
  DrivingSceneManager::Show(m.ControlPanel, false);
  DrivingSceneManager::Show(m.BeforeCompletePanel, true);
  car.Freeze(true);
  car.SetDriveEnabled(false);
  FinishRules::OrbitWith(m.cameraRig());
}

}  // namespace parkade
