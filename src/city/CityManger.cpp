#include "city/CityManger.h"

#include "city/CityRules.h"
#include "city/LevelHolder.h"
#include "controls/HudControls.h"
#include "core/ChildIndex.h"
#include "parking/BrokenLevel.h"
#include "parking/CarContacts.h"
#include "core/AdsManager.h"
#include "core/AnalyticsEvents.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "parking/PlayerController.h"
#include "parking/TargetArrow.h"
#include "parking/timerScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

SettingsStore& Store() { return SettingsStore::Current(); }

// Every start closes all five 2 s later, so the earliest one still waiting closes a message
// that opened after it began.
Routine CloseMessagesLater(Ref<CityManger> m) {
  co_await Wait(CityManger::kDialogSeconds);
  if (!m) co_return;
  for (const Ref<GameObject>* g : {&m->dialogImg, &m->trafficlights, &m->stopsign, &m->vehicleHit, &m->shapPanel})
    CityManger::Show(*g, false);
}

}  // namespace

Image* CityManger::cityHealthBar() { return healthBar.get(); }

void CityManger::LateFixedUpdate() { CarContacts::Drain(*this, CityRules::Table()); }

void CityManger::RecordOffence(OffenceKind kind) {
  const float at = timeScript ? timeScript->timeRemaining : 0.0f;
  offences.Record(kind, at, Player ? Player->transform().position() : glm::vec3(0.0f));
}

// --- creation --------------------------------------------------------------------------------

void CityManger::Awake() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadInterstitialAd();
  LevelNumber = Store().GetInt(StoreKeys::levelID);
  LevelID = LevelNumber;
  // A missing or broken level template leaves the scene without a level (Resources says which
  // path it was); the car then stays where it was built.
  if (GameObject* level = BrokenLevel::Instantiate(cityLevelPath + std::to_string(LevelNumber), brokenLevel_)) {
    lvl = level;
    if (cityLevel_parent) level->transform().SetParent(&cityLevel_parent->transform(), false);
    level->transform().set_localScale(glm::vec3(1.0f));
    level->transform().set_localPosition(glm::vec3(0.0f));
  }
  const std::string carPath = "_PrefabCarModels\\Car-" + std::to_string(Store().GetInt(StoreKeys::CarON) + 1);
  if (GameObject* car = Instantiate(Resources::Load(carPath))) Player = car;
}

// --- start -----------------------------------------------------------------------------------

void CityManger::Start() {
  Instance = this;
  Publish();
  Time::set_timeScale(1.0f);
  Store().DeleteKey(StoreKeys::SpeedMeter);
  Device::SetKeepScreenOn(true);
  ModeID = Store().GetInt(StoreKeys::ModeID);
  RestoreHudSettings();
  PlaceCarOnStart();
  FollowCar();
  SetText(LevelNo, std::to_string(SaturatingAdd(LevelNumber, 1)));
  auto* drive = Player ? Player->GetComponent<VehicleController>() : nullptr;
  if (drive) drive->set_enabled(false);
  currentValue = Store().GetInt(StoreKeys::TotalCoins);
  playerCarController = drive;
  StartCoroutine(ShowControls());
  remaingCount = 1.0f;
  if (drive) drive->SetSpeedLimits(kTopSpeed, profile().reverseTopSpeed);
  if (Player)
    if (Transform* extra = Player->transform().GetChild(kCarAttachment)) extra->gameObject().SetActive(true);
  AnalyticsService::CustomEvent(AnalyticsEvents::CityScene);
  if (!brokenLevel_.empty()) ShowBrokenLevelCard(BrokenLevelPanel, BrokenLevelText, brokenLevel_);
}

void CityManger::PlaceCarOnStart() {
  auto* holder = lvl ? lvl->GetComponent<LevelHolder>() : nullptr;
  if (!holder || !holder->startPoint || !Player) return;
  Player->transform().set_rotation(holder->startPoint->rotation());
  Player->transform().set_position(holder->startPoint->position());
}

// The chase rig takes the built car and sits behind it from the first frame.
void CityManger::FollowCar() {
  auto* rig = PlayerCamera ? PlayerCamera->GetComponent<VehicleCamera>() : nullptr;
  if (!rig || !Player) return;
  rig->SetTarget(Player.get());
  rig->SnapToTarget();
}

// Until the engine starts the car stands frozen with its drive off.
Routine CityManger::ShowControls() {
  co_await Wait(kControlDelay);
  Show(ControlPanel, true);
  HudControls::SetBodyKinematic(Player.get(), true);
}

// --- engine and belt -------------------------------------------------------------------------

void CityManger::EngineON_OFF_fun() {
  if (engineOn_) return;  // the button is gone after the first press; a second call pays nothing
  engineOn_ = true;
  playSound(SoundType::EngineClip);
  Show(enhine_Btn, false);
  if (playerCarController) playerCarController->set_enabled(true);
  HudControls::SetBodyKinematic(Player.get(), false);
  if (!beltOn_ && seatBelt_Btn)
    if (auto* attention = seatBelt_Btn->GetComponent<Animator>()) attention->set_enabled(true);
  Show(dialogImg, true);
  if (PlayerController* rules = PlayerController::Instance.get()) rules->isCheck = true;
  StartCoroutine(Dialog_fun());
  Invoke("DelayEngine_fun", kMusicDelay);
  Show(hideBtns, true);
  Store().AddInt(StoreKeys::TotalCoins, kEngineCoins);
  auto* holder = lvl ? lvl->GetComponent<LevelHolder>() : nullptr;
  if (TargetArrow* arrow = TargetArrow::Instance.get(); arrow && holder && !holder->checkPoint.empty() &&
                                                        holder->checkPoint.front())
    arrow->target = &holder->checkPoint.front()->transform();
}

void CityManger::DelayEngine_fun() {
  if (SoundManager* sm = SoundManager::Instance.get()) sm->PlayMusicLoop(SoundType::GamePlayMusic);
  MusicVolume_fun();
}

void CityManger::SeatBelt_fun() {
  if (beltOn_) return;  // fastened once per run
  beltOn_ = true;
  GameObject* belt = seatBelt_Btn.get();
  if (belt) {
    if (auto* picture = belt->GetComponent<Image>()) picture->color = glm::vec4(1.0f);
    HudControls::SetChild(belt, ChildIndex::ToggleOff, false);
    HudControls::SetChild(belt, ChildIndex::ToggleOn, true);
    if (auto* attention = belt->GetComponent<Animator>()) attention->set_enabled(false);
    if (auto* button = belt->GetComponent<Button>()) button->set_enabled(false);
  }
  Show(dialogImg, true);
  HudControls::SetChild(dialogImg.get(), 3, false);
  HudControls::SetChild(dialogImg.get(), 4, true);
  SetText(dialogTxt, "Put the Seatbelt:");
  SetText(scoreAdTxt, " + 35");
  Store().AddInt(StoreKeys::TotalCoins, kBeltCoins);
  Show(beepSound, false);
  StartCoroutine(Dialog_fun());
}

// --- messages --------------------------------------------------------------------------------

Routine CityManger::Dialog_fun() { return CloseMessagesLater(this); }

SpriteRef CityManger::LevelPicture() const {
  if (LevelNumber < 0 || LevelNumber >= static_cast<int>(shapePng.size())) return {};
  return shapePng[static_cast<std::size_t>(LevelNumber)];
}

std::string CityManger::LevelText() const {
  auto* holder = lvl ? lvl->GetComponent<LevelHolder>() : nullptr;
  return holder ? holder->lvlTxt : std::string();
}

// --- outcome ---------------------------------------------------------------------------------

// The level just passed raises "CityMode" only when it was the newest one; the key is read
// again for the increment, so it rises by exactly one.
void CityManger::Complete_fun() {
  AdsManager::LevelCompleted();  // interstitials may come from now on
  if (ModeID == StoreKeys::kCityMode) {
    LevelID = SaturatingAdd(LevelID, 1);
    if (Store().GetInt(StoreKeys::CityMode) < LevelID) Store().AddInt(StoreKeys::CityMode, 1);
  }
  Store().AddInt(StoreKeys::TotalCoins, kFinishCoins);
}

void CityManger::CloseBtn_fun() {
  if (LevelNumber % 3 == 0) Show(rateUaPanel, true);
  if (lvlShape) lvlShape->sprite = LevelPicture();
  if (timeScript) {
    // The finish leaves the timer writing to the HUD: the panel gets the time it stopped at.
    SetText(CompleteTimer, timerScript::Format(timeScript->timeRemaining));
    timeScript->set_enabled(false);
  }
  StartCoroutine(ScoreCount());
}

void CityManger::SkipLevel_fun() {
  const int passed = LevelID;
  LevelID = SaturatingAdd(passed, 1);
  if (Store().GetInt(StoreKeys::CityMode) < LevelID) Store().AddInt(StoreKeys::CityMode, 1);
  Store().AddInt(StoreKeys::PassLevel, 1);
  AnalyticsService::CustomEvent(AnalyticsEvents::CitySkipLevel);
  Next_fun();
}

// After the last city level there is nothing to build: home. That holds also for a Next
// pressed on the last level's fail panel, where "CityMode" has not reached the end.
void CityManger::Next_fun() {
  if (Store().GetInt(StoreKeys::CityMode) >= kLevels || SaturatingAdd(Store().GetInt(StoreKeys::levelID), 1) >= kLevels) {
    Home_fun();
    return;
  }
  Store().AddInt(StoreKeys::levelID, 1);
  ShowLoadingAndReload();
}

void CityManger::ReStart_fun() {
  ShowLoadingAndReload();
}

void CityManger::RegisterOperations() {
  RegisterSharedOperations<CityManger>();
  Operations::Register<CityManger>("EngineON_OFF_fun", &CityManger::EngineON_OFF_fun);
  Operations::Register<CityManger>("SeatBelt_fun", &CityManger::SeatBelt_fun);
  Operations::Register<CityManger>("DelayEngine_fun", &CityManger::DelayEngine_fun);
  Operations::Register<CityManger>("SkipLevel_fun", &CityManger::SkipLevel_fun);
  Operations::Register<CityManger>("Next_fun", &CityManger::Next_fun);
  Operations::Register<CityManger>("ReStart_fun", &CityManger::ReStart_fun);
}

}  // namespace parkade
