/*
 * Turns the car's contacts in the city scene into health, coins, messages, checkpoints and the
 * finish. Table() pairs a contact kind, phase and tag with a handler, and CityManger drains the
 * contacts against it after each physics step. Handlers that need the manager's city fields reach
 * them through City() and do nothing with those fields when the cast fails. Progress lives outside
 * these static functions: health in the manager, the checkpoint count in LevelHolder, coins in the
 * settings store.
 */
#include "city/CityRules.h"

#include <vector>

#include "city/CityRuleHooks.h"
#include "city/LevelHolder.h"
#include "city/TrafficLightHolder.h"
#include "controls/DrivingSceneManager.h"
#include "controls/HudControls.h"
#include "core/AnalyticsEvents.h"
#include "core/ChildIndex.h"
#include "core/StoreKeys.h"
#include "core/Tags.h"
#include "parking/FinishRules.h"
#include "parking/PlayerController.h"
#include "parking/PropRules.h"
#include "parking/TargetArrow.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

using Child = ChildIndex;

// A cross-cast between two base classes of the same manager object; it gives null for a manager
// that does not also derive from CityRuleHooks, so callers test the result.
CityRuleHooks* City(DrivingSceneManager& m) { return dynamic_cast<CityRuleHooks*>(&m); }

void AddCoins(int amount) {
  SettingsStore::Current().AddInt(StoreKeys::TotalCoins, amount);
}

// The hiding pass runs last, so an index given in both lists ends up hidden.
void Children(GameObject* g, std::initializer_list<int> on, std::initializer_list<int> off) {
  for (int i : on) HudControls::SetChild(g, i, true);
  for (int i : off) HudControls::SetChild(g, i, false);
}

}  // namespace

const FailSteps CityRules::kFail{.event = AnalyticsEvents::CityFailLevel, .eventAtPanel = true,
                                 .failSound = false, .timerAtHit = false};

ContactRuleTable CityRules::Table() {
  using K = ContactKind;
  using P = ContactPhase;
  using M = DrivingSceneManager;
  using C = PlayerController;
  // The lambdas fit handlers with different parameters to one signature. They capture nothing, and
  // the array is static, so the rows are set up once although the table is asked for after every
  // physics step.
  static const ContactRule own[] = {
      {K::Collision, P::Enter, Tags::Complete, [](C& car, M& m, GameObject&) { Finish(car, m); }},
      {K::Collision, P::Enter, Tags::Trafic, [](C& car, M& m, GameObject& o) { TrafficHit(car, m, o); }},
      {K::Trigger, P::Enter, Tags::light, [](C&, M&, GameObject& o) { LightEnter(o); }},
      {K::Trigger, P::Enter, Tags::CheckPoint, [](C& car, M& m, GameObject&) { CheckPoint(car, m); }},
      {K::Trigger, P::Enter, Tags::Point, [](C& car, M& m, GameObject&) { Point(car, m); }},
      {K::Trigger, P::Enter, Tags::speed50, [](C& car, M& m, GameObject&) { SpeedSign(car, m); }},
      {K::Trigger, P::Enter, Tags::speed30, [](C& car, M& m, GameObject&) { SpeedSign(car, m); }},
      {K::Trigger, P::Stay, Tags::light, [](C&, M& m, GameObject& o) { LightStay(m, o); }},
      {K::Trigger, P::Exit, Tags::light, [](C& car, M& m, GameObject& o) { LightExit(car, m, o); }},
  };
  static const std::vector<ContactRule> table = CarContacts::Join({PropRules::AnyScene(), own});
  return table;
}

// IsNewTouch is asked last, so contacts made while isCheck is off never reach it.
void CityRules::TrafficHit(PlayerController& car, DrivingSceneManager& m, GameObject& hit) {
  CityRuleHooks* city = City(m);
  // One crash is one hit: a car pushed against another makes and breaks contact many times a
  // second, and each of those would take another tenth of the health.
  if (!city || !car.isCheck || !car.touches.IsNewTouch(hit)) return;
  // A reference to the manager's own field, so the subtraction below changes the run's health
  // directly.
  float& health = city->cityHealth();
  health += -kTrafficDamage;
  if (Image* bar = city->cityHealthBar()) bar->fillAmount = health;
  if (GameObject* msg = city->cityHitMessage()) msg->SetActive(true);
  car.PlaySound(SoundType::DeathSound);
  city->RecordOffence(OffenceKind::TrafficHit);
  car.StartCoroutine(city->Dialog_fun());
  // Health goes 1.0, 0.9, 0.8 and so on; in single precision the tenth subtraction lands a hair
  // below zero, not exactly on it, which is why the test is <= and not ==.
  if (health <= 0.0f) car.StartCoroutine(HitRules::FailRun(&car, &m, kFail));
}

// Complete_fun comes first, so coins and level progress are stored before the panels change. The
// car is then frozen and its drive turned off, and the view goes back from the mounted camera to
// the chase rig.
void CityRules::Finish(PlayerController& car, DrivingSceneManager& m) {
  if (!City(m) || !car.isCheck) return;
  m.Complete_fun();
  DrivingSceneManager::Show(m.ControlPanel, false);
  DrivingSceneManager::Show(m.BeforeCompletePanel, true);
  car.Freeze(true);
  AnalyticsService::CustomEvent(AnalyticsEvents::CityLevelComplete);
  car.SetDriveEnabled(false);
  FinishRules::HideMountedCamera(car);
  HudControls::SetChaseCameraEnabled(m.cameraRig(), true);
}

void CityRules::LightEnter(GameObject& light) {
  if (auto* holder = light.GetComponent<TrafficLightHolder>()) holder->SignalsOFF_fun();
}

// Runs for as long as the car stays inside the trigger, so the panel follows a lamp that changes
// meanwhile. Each lit case shows one lamp and hides the other two; None leaves the panel as it
// was.
void CityRules::LightStay(DrivingSceneManager& m, GameObject& light) {
  CityRuleHooks* city = City(m);
  auto* holder = light.GetComponent<TrafficLightHolder>();
  if (!city || !holder) return;
  GameObject* panel = city->cityLightPanel();
  switch (holder->lit()) {
    case TrafficLightHolder::Lamp::Red: Children(panel, {Child::LampRed}, {Child::LampYellow, Child::LampGreen}); break;
    case TrafficLightHolder::Lamp::Yellow: Children(panel, {Child::LampYellow}, {Child::LampRed, Child::LampGreen}); break;
    case TrafficLightHolder::Lamp::Green: Children(panel, {Child::LampGreen}, {Child::LampRed, Child::LampYellow}); break;
    case TrafficLightHolder::Lamp::None: break;
  }
}

// The lamp lit at the moment of leaving decides: red takes 35 coins, green gives 35, yellow or
// none changes no coins. Fine and bonus share one message object, so each branch also hides the
// other's face and text.
void CityRules::LightExit(PlayerController& car, DrivingSceneManager& m, GameObject& light) {
  auto* holder = light.GetComponent<TrafficLightHolder>();
  if (CityRuleHooks* city = City(m); city && holder) {
    GameObject* message = city->cityLightMessage();
    const TrafficLightHolder::Lamp lamp = holder->lit();
    if (lamp == TrafficLightHolder::Lamp::Red) {
      if (message) message->SetActive(true);
      AddCoins(-kCoins);
      city->RecordOffence(OffenceKind::RedLight);
      Children(message, {Child::LightFineFace, Child::LightFineText}, {Child::LightBonusFace, Child::LightBonusText});
      car.StartCoroutine(city->Dialog_fun());
    } else if (lamp == TrafficLightHolder::Lamp::Green) {
      if (message) message->SetActive(true);
      Children(message, {Child::LightBonusFace, Child::LightBonusText}, {Child::LightFineFace, Child::LightFineText});
      AddCoins(kCoins);
      city->RecordOffence(OffenceKind::GreenBonus);
      car.StartCoroutine(city->Dialog_fun());
    }
    Children(city->cityLightPanel(), {}, {Child::LampGreen, Child::LampYellow, Child::LampRed});
  }
  // Outside the city block because LightEnter stops the signals without asking for the hooks; they
  // must come back in the same way. The routine runs on the light's own holder, not on the car.
  if (holder) holder->StartCoroutine(holder->SignalsON_fun());
}

// The touched object is not passed in: count alone says which checkpoint is current. With three
// points, the first touch hides point 0 and shows point 1; the third raises count to 3, finds no
// next point and leaves the arrow's target alone.
void CityRules::CheckPoint(PlayerController& car, DrivingSceneManager& m) {
  LevelHolder* level = LevelHolder::Instance.get();
  if (!City(m) || !level) return;
  auto& points = level->checkPoint;
  const auto at = static_cast<std::size_t>(level->count);
  if (at < points.size() && points[at]) points[at]->SetActive(false);
  car.PlaySound(SoundType::CheckPointSound);
  level->count += 1;
  const auto next = static_cast<std::size_t>(level->count);
  if (next < points.size() && points[next]) {
    points[next]->SetActive(true);
    if (TargetArrow* arrow = TargetArrow::Instance.get()) arrow->target = &points[next]->transform();
  }
}

// Callers switch the panel on first; this fills in the level's text and picture, books the coins
// (negative for a fine) and starts the routine that closes the message again.
void CityRules::PanelMessage(PlayerController& car, CityRuleHooks& city, int coins) {
  GameObject* panel = city.cityCheckMessage();
  if (!panel) return;
  if (Transform* c0 = panel->transform().GetChild(Child::MessageText))
    if (auto* text = c0->gameObject().GetComponent<Text>()) text->text = city.cityLevelText();
  if (Transform* c1 = panel->transform().GetChild(Child::MessagePicture))
    if (auto* image = c1->gameObject().GetComponent<Image>()) image->sprite = city.cityLevelPicture();
  AddCoins(coins);
  car.StartCoroutine(city.Dialog_fun());
}

void CityRules::Point(PlayerController& car, DrivingSceneManager& m) {
  CityRuleHooks* city = City(m);
  if (!city) return;
  if (GameObject* panel = city->cityCheckMessage()) panel->SetActive(true);
  car.PlaySound(SoundType::CheckPointSound);
  PanelMessage(car, *city, kCoins);
}

void CityRules::SpeedSign(PlayerController& car, DrivingSceneManager& m) {
  CityRuleHooks* city = City(m);
  if (!city || !m.Player) return;
  auto* drive = m.Player->GetComponent<VehicleController>();
  // Exactly 30 km/h passes; 30.1 is fined. The speed is read once, as the car enters the sign's
  // trigger.
  if (!drive || drive->speedKmh() <= kSpeedLimit) return;
  if (GameObject* panel = city->cityCheckMessage()) panel->SetActive(true);
  city->RecordOffence(OffenceKind::Speeding);
  PanelMessage(car, *city, -kCoins);
}

}  // namespace parkade
