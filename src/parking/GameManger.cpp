#include "parking/GameManger.h"

#include <algorithm>
#include <cmath>

#include "controls/HudControls.h"
#include "core/AdsManager.h"
#include "core/AnalyticsEvents.h"
#include "core/LevelStars.h"
#include "core/RotateCamera.h"
#include "core/SceneOrder.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "core/Tags.h"
#include "parking/BrokenLevel.h"
#include "parking/CarContacts.h"
#include "parking/LevelsData.h"
#include "parking/ParkingRules.h"
#include "parking/ResetAnimator.h"
#include "parking/StartCamAnim.h"
#include "parking/TopViewCamera.h"
#include "parking/timerScript.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/audio/AudioListener.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Random.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

SettingsStore& Store() { return SettingsStore::Current(); }

const glm::vec4 kStarEarned{1.0f, 0.702f, 0.0f, 1.0f};  // amber
const glm::vec4 kStarMissed{0.37f, 0.42f, 0.46f, 0.55f};

}  // namespace

// --- creation and level build ----------------------------------------------------------------

void GameManger::Awake() {
  Instance = this;
  Publish();
  RotateCamera::SetPlayerSource(SceneOrder::GamePlay, [] {
    return GameManger::Instance ? GameManger::Instance->Player.get() : nullptr;
  });
  if (!isCheck) {
    ModeID = Store().GetInt(StoreKeys::ModeID);
    LevelID = Store().GetInt(StoreKeys::levelID);
  }
  RemaingCount = 0;
  LevelNumber = SaturatingAdd(LevelID, 1);

  const std::string carPath = "_PrefabCarModels\\Car-" + std::to_string(Store().GetInt(StoreKeys::CarON) + 1);
  if (GameObject* car = Instantiate(Resources::Load(carPath))) {
    Player = car;
    playerCarController = car->GetComponent<VehicleController>();
  }
  callStartLevel();

  if (Ground && !GroundMaterial.empty()) {
    const int pick = Random::Range(0, static_cast<int>(GroundMaterial.size()));
    if (auto* r = Ground->GetComponent<MeshRenderer>()) r->material = GroundMaterial[static_cast<std::size_t>(pick)];
  }
  if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadInterstitialAd();
}

const char* GameManger::ProgressKey() const {
  return ModeID >= 0 && ModeID <= 3 ? StoreKeys::ModeProgress(ModeID) : nullptr;
}

const std::string& GameManger::ModePath() const {
  static const std::string none;
  switch (ModeID) {
    case 0: return starterModepath;
    case 1: return proModePath;
    case 2: return modernModePath;
    case 3: return arcadeModePath;
    default: return none;
  }
}

GameObject* GameManger::ModeParent() const {
  switch (ModeID) {
    case 0: return StarterMode_Parent.get();
    case 1: return ProMode_Parent.get();
    case 2: return ModernMode_Parent.get();
    case 3: return ArcadeMode_Parent.get();
    default: return nullptr;
  }
}

void GameManger::callStartLevel() {
  if (ModeID >= 0 && ModeID <= 3) {
    // A missing or broken level template leaves the scene without a level (Resources says
    // which path it was), rather than building half of one.
    if (GameObject* level = BrokenLevel::Instantiate(ModePath() + std::to_string(LevelNumber), brokenLevel_)) {
      lvl = level;
      if (GameObject* parent = ModeParent()) {
        level->transform().SetParent(&parent->transform(), true);
        level->transform().set_position(level->transform().position() + parent->transform().position());
      }
      PlaceCarOnLevel();
    }
    if (ModeID <= 2 && SteeringWheel)
      HudControls::SetFace(SteeringWheel.get(), SteeringSprite[static_cast<std::size_t>(ModeID)]);
  }
  if (particles_) {
    if (GameObject* finish = GameObject::FindWithTag(Tags::Finish)) particles_->transform().SetParent(&finish->transform(), true);
  }
  Invoke("delayCall", kParticlesDelay);
}

void GameManger::PlaceCarOnLevel() {
  auto* data = lvl ? lvl->GetComponent<LevelsData>() : nullptr;
  if (!data || !data->CarPos) return;  // every built level has one; the level files say so
  const Transform& start = data->CarPos->transform();
  if (Player) {
    Player->transform().set_position(start.position());
    Player->transform().set_rotation(start.rotation());
  }
  if (ResetPostion) {
    ResetPostion->set_position(start.position());
    ResetPostion->set_rotation(start.rotation());
  }
}

void GameManger::delayCall() {
  if (particles_) particles_->transform().set_localPosition(glm::vec3(0.0f));
}

// --- start ---------------------------------------------------------------------------------------

void GameManger::Start() {
  Time::set_timeScale(1.0f);
  if (SoundManager* sm = SoundManager::Instance.get()) sm->PlayMusicLoop(SoundType::GamePlayMusic);
  playSound(SoundType::EngineStart);
  Device::SetKeepScreenOn(true);
  SetText(LevelNo, std::to_string(LevelNumber));
  RestoreHudSettings();
  MusicVolume_fun();
  Delay_Sound();
  currentValue = Store().GetInt(StoreKeys::TotalCoins);
  SetText(ReMaingHits, std::to_string(RemaingCount));
  Store().DeleteKey(StoreKeys::SpeedMeter);
  AnalyticsService::CustomEvent(AnalyticsEvents::GenericGamePlay);
  AnalyticsService::CustomEvent(AnalyticsEvents::GamePlay(ModeID));
  if (!brokenLevel_.empty()) ShowBrokenLevel();
}

// Nothing to drive: the card says which file and field; with time standing the intro would
// never land, so it is stopped here and never shows the HUD.
void GameManger::ShowBrokenLevel() {
  if (auto* intro = PlayerCamera ? PlayerCamera->GetComponent<StartCamAnim>() : nullptr) {
    intro->set_enabled(false);  // no flight to skip into a HUD
    Show(intro->caption, false);
  }
  ShowBrokenLevelCard(BrokenLevelPanel, BrokenLevelText, brokenLevel_);
}

// What the car touched in this step, read against the parking rules.
void GameManger::LateFixedUpdate() { CarContacts::Drain(*this, ParkingRules::Table()); }

// --- outcome and progression --------------------------------------------------------------------

// The level just passed raises the mode's key only when it was the highest unlocked one; the
// key is read again for the increment, so it rises by exactly one.
void GameManger::AdvanceProgress() {
  const char* key = ProgressKey();
  if (!key) return;
  LevelID = SaturatingAdd(LevelID, 1);
  if (Store().GetInt(key) < LevelID) Store().AddInt(key, 1);
}

// Where the car stands in the place: the angle between the car's heading and the place's (a
// car backed in is as straight as one driven in) and its sideways distance from the centre
// line.
void GameManger::RateRun() {
  ParkedRun run;
  run.touches = RemaingCount;
  // From the landing of the intro camera, when the player could first drive.
  run.seconds = Timer_ ? Timer_->timeRemaining - std::max(drivingFrom, 0.0f) : 0.0f;
  auto* data = lvl ? lvl->GetComponent<LevelsData>() : nullptr;
  run.par = data ? data->par : 0.0f;
  GameObject* place = GameObject::FindWithTag(Tags::Finish);
  if (place && Player) {
    const Transform& p = place->transform();
    const glm::vec3 local = glm::inverse(p.rotation()) * (Player->transform().position() - p.position());
    run.offsetM = std::abs(local.x);
    const float along = std::abs(glm::dot(Player->transform().forward(), p.forward()));
    run.angleDeg = glm::degrees(std::acos(std::clamp(along, 0.0f, 1.0f)));
  }
  const StarRating r = LevelStars::Rate(run);
  runStars = r.stars;
  if (ProgressKey()) LevelStars::Record(ModeID, LevelID, r.stars);
  for (int i = 0; i < 3; ++i)
    if (Image* star = completeStars[static_cast<std::size_t>(i)].get())
      star->color = i < r.stars ? kStarEarned : kStarMissed;
  SetText(starSummary, LevelStars::Summary(run, r));
}

void GameManger::Complete_fun() {
  AdsManager::LevelCompleted();  // interstitials may come from now on
  RateRun();
  AdvanceProgress();
  Store().AddInt(StoreKeys::TotalCoins, 100);
  Store().AddInt(StoreKeys::PassLevel, 1);
}

void GameManger::Fail_fun() {
  const char* key = ProgressKey();
  if (!key) return;
  LevelID = SaturatingAdd(LevelID, 1);
  if (Store().GetInt(key) >= LevelID) {
    Show(NextBtnFail, true);
    Show(SkipFail, false);
  }
}

void GameManger::OnRunFailing() { Fail_fun(); }

void GameManger::CloseBtn_fun() {
  if (LevelNumber % 3 == 0) Show(rateUaPanel, true);
  if (Timer_) Timer_->set_enabled(false);
  StartScoreCount();
}

void GameManger::Coin_fun2() {
  Store().AddInt(StoreKeys::TotalCoins, 200);
  StartScoreCount();
}

void GameManger::SkipLevel_fun() {
  AdvanceProgress();
  Store().AddInt(StoreKeys::PassLevel, 1);
  Next_fun();
}

void GameManger::Next_fun() {
  playSound(SoundType::NextClick);
  for (int mode = 0; mode <= 3; ++mode) {
    if (Store().GetInt(StoreKeys::ModeProgress(mode)) >= kLevelsPerMode) {
      Home_fun();
      return;
    }
  }
  // After a mode's last level there is none to build, whatever the progress says (a replay
  // of it, or a run started straight into it): home, not an empty lot.
  if (Store().GetInt(StoreKeys::levelID) + 1 >= kLevelsPerMode) {
    Home_fun();
    return;
  }
  Store().AddInt(StoreKeys::levelID, 1);
  ShowLoadingAndReload();
}

void GameManger::ReStart_fun() {
  playSound(SoundType::NextClick);
  ShowLoadingAndReload();
}

void GameManger::Reset_fun() {
  GameObject* car = Player.get();
  if (car && ResetPostion) {
    car->transform().set_position(ResetPostion->position());
    car->transform().set_rotation(ResetPostion->rotation());
  }
  playSound(SoundType::SettingClick);
  if (car) car->transform().SetParent(nullptr, true);
  if (playerCarController) playerCarController->set_enabled(true);
  HudControls::SetBodyKinematic(car, false);
  // Back on the start marker the car stands still, whatever speed it had.
  if (auto* body = car ? car->GetComponent<Rigidbody>() : nullptr) {
    body->set_velocity(glm::vec3(0.0f));
    body->set_angularVelocity(glm::vec3(0.0f));
  }
  if (ProgressKey() && lvl) {
    if (auto* props = lvl->GetComponent<ResetAnimator>()) {
      props->set_enabled(true);
      props->StartCoroutine(props->Delay_fun());
    }
  }
}

// The lift's ride ends high up: the car gets its drive back and, so that it can actually
// drive off the platform, its body is freed and it leaves the platform it was carried on.
void GameManger::LiftRideEnded() {
  if (!Player) return;
  if (playerCarController) playerCarController->set_enabled(true);
  Player->transform().SetParent(nullptr, true);
  HudControls::SetBodyKinematic(Player.get(), false);
}

void GameManger::SlideRideEnded() {
  if (!Player) return;
  Player->transform().SetParent(nullptr, true);
  if (playerCarController) playerCarController->set_enabled(true);
  HudControls::SetBodyKinematic(Player.get(), false);
}

// --- HUD extras ----------------------------------------------------------------------------------

void GameManger::Sound_fun() {
  playSound(SoundType::ButtonPressed);
  if (HudControls::ControlSelected()) {
    soundCount = soundCount + 1 > 1 ? 0 : soundCount + 1;
    Store().SetInt(StoreKeys::Sound, soundCount);
  }
  Delay_Sound();
}

void GameManger::Delay_Sound() {
  soundCount = Store().GetInt(StoreKeys::Sound);
  if (soundCount == 1) AudioListener::set_volume(0.0f);
  else if (soundCount == 0) AudioListener::set_volume(1.0f);
}

void GameManger::TopCamera() { Show(BackCamera, false); }

void GameManger::TopView_fun() {
  if (BackCamera && BackCamera->activeSelf()) {
    TopCamera();
    return;
  }
  if (auto* view = BackCamera ? BackCamera->GetComponent<TopViewCamera>() : nullptr) view->car = Player;
  Show(BackCamera, true);
}

void GameManger::RegisterOperations() {
  RegisterSharedOperations<GameManger>();
  Operations::Register<GameManger>("delayCall", &GameManger::delayCall);
  Operations::Register<GameManger>("Fail_fun", &GameManger::Fail_fun);
  Operations::Register<GameManger>("Coin_fun2", &GameManger::Coin_fun2);
  Operations::Register<GameManger>("SkipLevel_fun", &GameManger::SkipLevel_fun);
  Operations::Register<GameManger>("Next_fun", &GameManger::Next_fun);
  Operations::Register<GameManger>("ReStart_fun", &GameManger::ReStart_fun);
  Operations::Register<GameManger>("Reset_fun", &GameManger::Reset_fun);
  Operations::Register<GameManger>("LiftRideEnded", &GameManger::LiftRideEnded);
  Operations::Register<GameManger>("SlideRideEnded", &GameManger::SlideRideEnded);
  Operations::Register<GameManger>("Sound_fun", &GameManger::Sound_fun);
  Operations::Register<GameManger>("Delay_Sound", &GameManger::Delay_Sound);
  Operations::Register<GameManger>("TopCamera", &GameManger::TopCamera);
  Operations::Register<GameManger>("TopView_fun", &GameManger::TopView_fun);
}

}  // namespace parkade
