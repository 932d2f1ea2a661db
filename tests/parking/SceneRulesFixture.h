#pragma once
// The car's rules on a bare ground: a real car and a stand-in for the running scene's manager
// that supplies only what the rules need (the real managers slot in the same way), with the
// touches the physics would report, each read by the manager as after a physics step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/CarTemplates.h"
#include "controls/DrivingSceneManager.h"
#include "parking/PlayerController.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/BareGround.h"

namespace parkade::test {

class SceneRules : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    SetUpBareGround(engine_, store_, 400);
    AnalyticsService::Clear();
  }
  void TearDown() override { SettingsStore::SetCurrent(nullptr); }

  // A real car with its rules switched on, as its scene's engine start would leave it.
  PlayerController& Car() {
    GameObject* car = Instantiate(Resources::Load(CarTemplates::Path(0)));
    engine_.RunFrame(kFrame);
    auto* rules = car->GetComponent<PlayerController>();
    rules->isCheck = true;
    return *rules;
  }
  template <class M>
  M& Manager() {
    GameObject* g = GameObject::Create(M::kTypeName);
    auto* m = g->AddComponent<M>();
    for (int i = 0; i < 4; ++i) m->countImg[static_cast<std::size_t>(i)] = GameObject::Create("Marker" + std::to_string(i));
    m->ReMaingHits = GameObject::Create("Hits")->AddComponent<Text>();
    m->ControlPanel = GameObject::Create("HUD");
    m->FailPanel = GameObject::Create("Fail");
    m->FailPanel->SetActive(false);
    m->BeforeCompletePanel = GameObject::Create("BeforeComplete");
    m->BeforeCompletePanel->SetActive(false);
    return *m;
  }
  // The running manager reads what the car has queued, as it does after a physics step.
  static void Drain() {
    if (DrivingSceneManager* m = DrivingSceneManager::Running()) m->LateFixedUpdate();
  }
  static void Hit(PlayerController& car, const std::string& tag) {
    GameObject* g = GameObject::Create("Obstacle");
    g->set_tag(tag);
    Collision c;
    c.gameObject = g;
    car.OnCollisionEnter(c);
    Drain();
  }
  static void Enter(PlayerController& car, Collider& zone) {
    car.OnTriggerEnter(zone);
    Drain();
  }
  static void Stay(PlayerController& car, Collider& zone) {
    car.OnTriggerStay(zone);
    Drain();
  }
  static void Exit(PlayerController& car, Collider& zone) {
    car.OnTriggerExit(zone);
    Drain();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) engine_.RunFrame(kFrame);
  }

  std::unique_ptr<SettingsStore> store_;
  Engine engine_;
};

}  // namespace parkade::test
