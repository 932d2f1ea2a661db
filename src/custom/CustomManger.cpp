/*
 * Runs a course from its first piece to the replay of a finished run. Taps reach StateShape_fun,
 * which loads a prefab, hangs it on the exit of the last entry of levelDesign and updates the
 * buttons; the finish goes through Count_fun to Play_fun, which starts two timed calls.
 * LoadingBg_fun shows the panel whose bar calls LoadLevel, and that places the car and leads
 * through ControlON_fun to EnableControl. ReStart_fun re-enters at LoadingBg_fun with the same
 * pieces. isComplete is true while a drive runs, and Obj is the last piece of the course.
 */
#include "custom/CustomManger.h"

#include "controls/HudControls.h"
#include "core/AdsManager.h"
#include "core/AnalyticsEvents.h"
#include "core/RotateCamera.h"
#include "core/SceneOrder.h"
#include "core/StoreKeys.h"
#include "custom/CustomLoading.h"
#include "custom/CustomRules.h"
#include "custom/HideButtons.h"
#include "custom/PatchHandler.h"
#include "parking/CarContacts.h"
#include "parking/PlayerController.h"
#include "parking/SmothCamerFollow.h"
#include "parking/timerScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace parkade {

namespace {

SettingsStore& Store() { return SettingsStore::Current(); }

// A value of 3 gives CustomShape_03. The zero is fixed, so 10 would become 010, and Count_fun
// spells the finish's path itself.
std::string PiecePath(int value) { return "_PrefabCustomLevelShapes\\CustomShape_0" + std::to_string(value); }

}  // namespace

// --- creation and start ------------------------------------------------------------------------

void CustomManger::Awake() {
  Instance = this;
  Publish();
  // The lambda looks Player up at each call, as LoadLevel may create the car long after this
  // registration.
  RotateCamera::SetPlayerSource(SceneOrder::CustomScene, [] {
    return CustomManger::Instance ? CustomManger::Instance->Player.get() : nullptr;
  });
  if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadInterstitialAd();
  Device::SetKeepScreenOn(true);
}

void CustomManger::Start() {
  Time::set_timeScale(1.0f);
  RestoreHudSettings();
  MusicVolume_fun();
  const int coins = Store().GetInt(StoreKeys::TotalCoins);
  SetText(TotalCointTop, std::to_string(coins));
  currentValue = coins;
  // Count is static and outlives a scene reload, so a new course must start it at zero or the
  // three-piece limit would come too early.
  Count = 0;
  Store().DeleteKey(StoreKeys::SpeedMeter);
  AnalyticsService::CustomEvent(AnalyticsEvents::CustomScene);
}

VehicleController* CustomManger::gearCar() const { return VehicleSceneManager::activePlayerVehicle(); }

void CustomManger::LateFixedUpdate() { CarContacts::Drain(*this, CustomRules::Table()); }

// --- building ------------------------------------------------------------------------------------

void CustomManger::AttachAtExit(GameObject& piece, GameObject& previous) {
  // Parenting comes first and the world pose after it, so the piece lands on the connector
  // whatever pose its parent has. A previous piece without children leaves the new one at its own
  // local offset from that parent.
  piece.transform().SetParent(&previous.transform(), false);
  if (Transform* exit = previous.transform().GetChild(0)) {
    piece.transform().set_position(exit->position());
    piece.transform().set_rotation(exit->rotation());
  }
}

void CustomManger::FollowConnectorOf(GameObject* piece) {
  if (!follow || !piece) return;
  follow->target = piece->transform().GetChild(0);
}

void CustomManger::StateShape_fun(int value) {
  if (value == kFinishPiece) {
    Count_fun();
    return;
  }
  if (levelDesign.empty() || !levelDesign.back()) return;  // the scene brings no start piece
  GameObject* piece = Instantiate(Resources::Load(PiecePath(value)));
  if (!piece) return;
  Obj = piece;
  levelDesign.emplace_back(piece);
  // The index of the new last entry: with the start and one new piece the size is 2, so this is 1
  // and the piece hangs on entry 0.
  sizeOfList = static_cast<int>(levelDesign.size()) - 1;
  AttachAtExit(*piece, *levelDesign[static_cast<std::size_t>(sizeOfList - 1)]);
  FollowConnectorOf(piece);
  RemoveButton_On_OFF_fun();
  Count += 1;
  // The third placement takes Count from 2 to 3 and lays the finish by itself.
  if (Count >= kMostPieces) Count_fun();
}

// The finish becomes Obj but is not added to levelDesign, so the list holds just the start and the
// laid pieces. LoadLevel later looks for the arrow under Obj.
void CustomManger::Count_fun() {
  if (levelDesign.empty() || !levelDesign.back()) return;
  GameObject* finish = Instantiate(Resources::Load("_PrefabCustomLevelShapes\\CustomShape_10"));
  if (!finish) return;
  Obj = finish;
  AttachAtExit(*finish, *levelDesign.back());
  FollowConnectorOf(finish);
  Play_fun();
}

// The start piece never goes: with only it left there is nothing to remove.
void CustomManger::Remove_fun() {
  if (levelDesign.size() < 2) return;
  Count -= 1;
  // Obj still names the last piece here; it must be destroyed before Obj is pointed at the piece
  // before it.
  Destroy(Obj.get());
  levelDesign.pop_back();
  Obj = levelDesign.back();
  FollowConnectorOf(Obj.get());
  Show(selectedButton, false);  // its HideButtons releases what its piece locked
  if (levelDesign.size() > 1) {
    // Two pieces can lock the same button. The removed one has just released its list, so the
    // piece now last locks its own again; doing this before the release would leave shared buttons
    // clickable.
    if (auto* patch = Obj ? Obj->GetComponent<PatchHandler>() : nullptr) patch->Call_fun();
  } else if (HideButtons* start = HideButtons::Instance.get()) {
    // Back at the start piece, no laid piece is left to relock anything, so the start's own set is
    // made clickable again.
    for (const Ref<GameObject>& b : start->button_ON) HideButtons::SetClickable(b.get(), true);
  }
  StartCoroutine(delay_fun());
  RemoveButton_On_OFF_fun();
}

// Brings the tapped button back after the blink that Remove_fun uses to fire
// HideButtons::OnDisable.
Routine CustomManger::delay_fun() {
  co_await Wait(kButtonBlink);
  Show(selectedButton, true);
}

void CustomManger::RemoveButton_On_OFF_fun() {
  // The start piece counts as one entry, so a size of 2 means one laid piece, the least that can
  // be removed.
  if (levelDesign.size() >= 2) {
    Show(removeButtons, true);
    Show(playButton, true);
    return;
  }
  Show(removeButtons, false);
  if (generateButton) HideButtons::SetClickable(generateButton.get(), false);
  Show(playButton, false);
}

void CustomManger::Play_fun() {
  Show(createButtonPanel, false);
  Show(customDesignGrid, false);
  Show(topPanel, false);
  // The confetti keeps its world pose when it goes under the target; delayCall moves it onto the
  // target's origin 10 seconds later.
  if (particles_) {
    if (GameObject* target = GameObject::FindWithTag("Target")) particles_->transform().SetParent(&target->transform(), true);
  }
  Invoke("delayCall", kParticlesDelay);
  Invoke("LoadingBg_fun", kTransitionDelay);
}

void CustomManger::delayCall() {
  if (particles_) particles_->transform().set_localPosition(glm::vec3(0.0f));
}

void CustomManger::LoadingBg_fun() {
  Show(loadBg, true);
}

// --- hand-off ------------------------------------------------------------------------------------

void CustomManger::LoadLevel() {
  Show(loadBg, false);
  // When Player is already set, as on a restart, that car is reused. Otherwise the stored choice
  // picks the prefab: a CarON of 0 gives Car-1.
  if (!Player) {
    const std::string path = "_PrefabCarModels\\Car-" + std::to_string(Store().GetInt(StoreKeys::CarON) + 1);
    if (GameObject* car = Instantiate(Resources::Load(path))) Player = car;
  }
  GameObject* car = Player.get();
  if (car) {
    playerCarController = car->GetComponent<VehicleController>();
    if (CarPos) {
      car->transform().SetParent(nullptr, true);
      car->transform().set_position(CarPos->position());
      car->transform().set_rotation(CarPos->rotation());
    }
    // Clears the motion left from an earlier run, which would otherwise carry the car off its
    // start place.
    if (Rigidbody* body = car->GetComponent<Rigidbody>()) {
      body->set_velocity(glm::vec3(0.0f));
      body->set_angularVelocity(glm::vec3(0.0f));
    }
    // Input stays off until EnableControl, 2 seconds after ControlON_fun.
    if (playerCarController) playerCarController->set_acceptsInput(false);
  }
  isComplete = true;
  // CustomRules::Finish hides this arrow, so each hand-off turns it on again.
  if (Transform* arrow = Obj ? Obj->transform().Find("Arrow") : nullptr) arrow->gameObject().SetActive(true);
  Show(myCamera, false);
  Show(drvCamera, true);
  if (auto* chase = drvCamera ? drvCamera->GetComponent<VehicleCamera>() : nullptr) {
    chase->SetTarget(car);
    chase->SnapToTarget();
  }
  ControlON_fun();
}

void CustomManger::ControlON_fun() {
  Show(drvCanves, true);
  // The finish and a failed run hide the HUD; each drive brings it back.
  Show(ControlPanel, true);
  if (timerScript* t = timeScript.get()) {
    // Resets what the last run left: EndDrive had moved the output to CompleteTimer, and
    // CloseBtn_fun may have switched the timer off.
    t->timeRemaining = 0.0f;
    t->timeText = HudTimer;
    t->set_enabled(true);
  }
  Invoke("EnableControl", kControlDelay);
}

void CustomManger::EnableControl() {
  if (playerCarController) playerCarController->set_acceptsInput(true);
}

void CustomManger::CreateNew_fun() {
  Time::set_timeScale(1.0f);
  Show(LoadingBg, true);
  // The bar is switched off so it cannot fill and call LoadLevel while loading() is under way.
  if (auto* bar = loadBg ? loadBg->GetComponent<CustomLoading>() : nullptr) bar->set_enabled(false);
  StartCoroutine(loading());
}

// --- drive outcome -------------------------------------------------------------------------------

// The finish ends the drive; the timer now runs on into the completion panel, which stops it.
void CustomManger::EndDrive() {
  isComplete = false;
  if (timeScript) timeScript->timeText = CompleteTimer;
}

void CustomManger::Complete_fun() {
  AdsManager::LevelCompleted();  // interstitials may come from now on
  Store().AddInt(StoreKeys::TotalCoins, 100);
}

void CustomManger::CloseBtn_fun() {
  if (timeScript) timeScript->set_enabled(false);
  StartScoreCount();
}

// The store is raised before the count-up starts, so the 200 coins are in the total by then.
void CustomManger::Coin_fun2() {
  Store().AddInt(StoreKeys::TotalCoins, 200);
  StartScoreCount();
}

// --- restart, new course, home -------------------------------------------------------------------

void CustomManger::ReStart_fun() {
  Time::set_timeScale(1.0f);
  Show(activePanel, false);
  // Undoes the frozen car and orbiting camera that a finished run leaves, but keeps input off;
  // EnableControl gives it back after the transition.
  if (playerCarController) {
    playerCarController->set_enabled(true);
    playerCarController->set_acceptsInput(false);
  }
  HudControls::SetBodyKinematic(Player.get(), false);
  if (GameObject* rig = drvCamera.get()) {
    if (auto* orbit = rig->GetComponent<RotateCamera>()) orbit->set_enabled(false);
    if (auto* chase = rig->GetComponent<VehicleCamera>()) chase->set_enabled(true);
  }
  Show(particles_, false);
  isCamera = true;
  isGear = true;
  CamereaChange_fun();
  // Re-enters the transition, whose bar ends in LoadLevel; the course pieces stay as they are.
  LoadingBg_fun();
  GearUpDown_fun();
  Invoke("countSet_fun", kRestartHitsDelay);
}

void CustomManger::countSet_fun() {
  RemaingCount = 0;
  for (const Ref<GameObject>& marker : countImg) Show(marker, true);
  SetText(ReMaingHits, "0");
  // Obstacle hits count again from here, once the counter is back at zero.
  if (PlayerController* rules = PlayerController::Instance.get()) rules->isCheck = true;
}

// --- registration --------------------------------------------------------------------------------

void CustomManger::RegisterOperations() {
  RegisterSharedOperations<CustomManger>();
  Operations::Register<CustomManger, int>("StateShape_fun", &CustomManger::StateShape_fun);
  // The array type fits methods without arguments, which is why StateShape_fun is registered above
  // on its own. Each name this source hands to Invoke is in the list, so change both together.
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (CustomManger::*)()>>{
           {"Remove_fun", &CustomManger::Remove_fun},
           {"Play_fun", &CustomManger::Play_fun},
           {"LoadLevel", &CustomManger::LoadLevel},
           {"CreateNew_fun", &CustomManger::CreateNew_fun},
           {"Count_fun", &CustomManger::Count_fun},
           {"RemoveButton_On_OFF_fun", &CustomManger::RemoveButton_On_OFF_fun},
           {"LoadingBg_fun", &CustomManger::LoadingBg_fun},
           {"delayCall", &CustomManger::delayCall},
           {"ControlON_fun", &CustomManger::ControlON_fun},
           {"EnableControl", &CustomManger::EnableControl},
           {"countSet_fun", &CustomManger::countSet_fun},
           {"Coin_fun2", &CustomManger::Coin_fun2},
           {"ReStart_fun", &CustomManger::ReStart_fun}})
    Operations::Register<CustomManger>(name, fn);
}

}  // namespace parkade
