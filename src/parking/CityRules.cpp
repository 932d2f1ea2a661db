/*
 * Static handlers for the city's trigger contacts, holding no state of their own: the coin total
 * lives in the settings store, the checkpoint index in LevelHolder, and the lamp in the light's
 * TrafficLightHolder. City fetches the hooks that lead to the panels, and handlers that need them
 * do nothing when it returns null. Point and SpeedSign open the panel and leave its contents, the
 * coins and the closing dialog to PanelMessage. A light is handled as enter, stay, exit, with the
 * verdict given on exit.
 */
#include "parking/CityRules.h"

#include "controls/CityRuleHooks.h"
#include "controls/HudControls.h"
#include "core/StoreKeys.h"
#include "parking/LevelHolder.h"
#include "parking/PlayerController.h"
#include "parking/TargetArrow.h"
#include "parking/TrafficLightHolder.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

// Null either when the car has no city manager or when that manager has no hooks, so callers need
// only one check.
CityRuleHooks* City(PlayerController& car) {
  DrivingSceneManager* m = car.ManagerOf(DrivingScene::City);
  return m ? m->cityHooks() : nullptr;
}

// A negative amount is a fine; the total is read afresh from the store each time, so no cached
// copy can go stale here.
void AddCoins(int amount) {
  SettingsStore& s = SettingsStore::Current();
  s.SetInt(StoreKeys::TotalCoins, s.GetInt(StoreKeys::TotalCoins) + amount);
}

// Children named in neither list keep their current state.
void Children(GameObject* g, std::initializer_list<int> on, std::initializer_list<int> off) {
  for (int i : on) HudControls::SetChild(g, i, true);
  for (int i : off) HudControls::SetChild(g, i, false);
}

}  // namespace

void CityRules::LightEnter(GameObject& light) {
  if (auto* holder = light.GetComponent<TrafficLightHolder>()) holder->SignalsOFF_fun();
}

void CityRules::LightStay(PlayerController& car, GameObject& light) {
  CityRuleHooks* city = City(car);
  auto* holder = light.GetComponent<TrafficLightHolder>();
  if (!city || !holder) return;
  GameObject* panel = city->trafficPanel();
  switch (holder->lit()) {
    case TrafficLightHolder::Lamp::Red: Children(panel, {0}, {1, 2}); break;
    case TrafficLightHolder::Lamp::Yellow: Children(panel, {1}, {0, 2}); break;
    case TrafficLightHolder::Lamp::Green: Children(panel, {2}, {0, 1}); break;
    // With no lamp lit the panel keeps what it last showed.
    case TrafficLightHolder::Lamp::None: break;
  }
}

void CityRules::LightExit(PlayerController& car, GameObject& light) {
  auto* holder = light.GetComponent<TrafficLightHolder>();
  if (CityRuleHooks* city = City(car); city && holder) {
    GameObject* message = city->trafficlights();
    // The lamp is read once, as the car leaves, so a light that was red on entry but is green now
    // earns the reward.
    const TrafficLightHolder::Lamp lamp = holder->lit();
    if (lamp == TrafficLightHolder::Lamp::Red) {
      if (message) message->SetActive(true);
      AddCoins(-kCoins);
      Children(message, {0, 2}, {1, 3});
      car.StartCoroutine(city->Dialog_fun());
    } else if (lamp == TrafficLightHolder::Lamp::Green) {
      if (message) message->SetActive(true);
      Children(message, {1, 3}, {0, 2});
      AddCoins(kCoins);
      car.StartCoroutine(city->Dialog_fun());
    }
    Children(city->trafficPanel(), {}, {2, 1, 0});
  }
  // Outside the city check, so the signals come back even without a city manager. The routine is
  // started on the light's holder, not on the car.
  if (holder) holder->StartCoroutine(holder->SignalsON_fun());
}

void CityRules::CheckPoint(PlayerController& car) {
  LevelHolder* level = LevelHolder::Instance.get();
  if (!City(car) || !level) return;
  auto& points = level->checkPoint;
  const auto at = static_cast<std::size_t>(level->count);
  if (at < points.size() && points[at]) points[at]->SetActive(false);
  car.PlaySound(SoundType::CheckPointSound);
  // The count rises even past the last point. With three points and count 2, points[2] hides,
  // count becomes 3, the bounds check fails, and the arrow keeps its old target.
  level->count += 1;
  const auto next = static_cast<std::size_t>(level->count);
  if (next < points.size() && points[next]) {
    points[next]->SetActive(true);
    if (TargetArrow* arrow = TargetArrow::Instance.get()) arrow->target = &points[next]->transform();
  }
}

void CityRules::PanelMessage(PlayerController& car, int coins) {
  CityRuleHooks* city = City(car);
  GameObject* panel = city ? city->shapPanel() : nullptr;
  // Leaving here also skips the coins and the dialog, so the total changes only when there is a
  // panel to explain it.
  if (!panel) return;
  // The panel's child order matters: child 0 carries the text and child 1 the picture. A missing
  // child or component is skipped.
  if (Transform* c0 = panel->transform().GetChild(0))
    if (auto* text = c0->gameObject().GetComponent<Text>()) text->text = city->levelText();
  if (Transform* c1 = panel->transform().GetChild(1))
    if (auto* image = c1->gameObject().GetComponent<Image>()) image->sprite = city->levelPicture();
  AddCoins(coins);
  car.StartCoroutine(city->Dialog_fun());
}

void CityRules::Point(PlayerController& car) {
  CityRuleHooks* city = City(car);
  if (!city) return;
  if (GameObject* panel = city->shapPanel()) panel->SetActive(true);
  car.PlaySound(SoundType::CheckPointSound);
  PanelMessage(car, kCoins);
}

void CityRules::SpeedSign(PlayerController& car) {
  CityRuleHooks* city = City(car);
  DrivingSceneManager* m = car.ManagerOf(DrivingScene::City);
  if (!city || !m || !m->Player) return;
  auto* drive = m->Player->GetComponent<VehicleController>();
  // Exactly 30 km/h is still within the limit. The speed comes from the manager's Player.
  if (!drive || drive->speedKmh() <= kSpeedLimit) return;
  if (GameObject* panel = city->shapPanel()) panel->SetActive(true);
  PanelMessage(car, -kCoins);
}

}  // namespace parkade
