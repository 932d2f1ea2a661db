#include "parking/PlayerController.h"

#include <utility>
#include <vector>

#include "core/AdsManager.h"
#include "core/ChildIndex.h"
#include "core/LightHandler.h"
#include "core/SceneOrder.h"
#include "core/SoundManager.h"
#include "parking/CarSounds.h"
#include "parking/GameManger.h"
#include "platform/anim/Animator.h"
#include "platform/audio/EngineSound.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

void PlayerController::Start() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->LoadInterstitialAd();
  AdsManager::LevelStarted();
  Instance = this;
  gameManagerIns = DrivingSceneManager::Published(DrivingScene::Parking);
  _customMangerIns = DrivingSceneManager::Published(DrivingScene::Custom);
  cityMangerIns = DrivingSceneManager::Published(DrivingScene::City);
  soundManagerIns = SoundManager::Instance;
  myRigidBody = GetComponent<Rigidbody>();
  myDRVComponent = GetComponent<VehicleController>();
  if (myDRVComponent) myDRVComponent->SetSemiAutomatic(true);
  // The scene's speed caps hold from the first metre, not only after the first gear change.
  if (DrivingSceneManager* m = DrivingSceneManager::Running(); m && myDRVComponent)
    myDRVComponent->SetSpeedLimits(m->profile().forwardTopSpeed, m->profile().reverseTopSpeed);
  isCheck = SceneManager::GetActiveScene().name() != SceneOrder::CityMode;
}

void PlayerController::Update() {
  VehicleController* drive = myDRVComponent.get();
  Rigidbody* body = myRigidBody.get();
  if (!Break || !drive || !body) return;
  // It brakes a car rolling forward in a driving gear; a car backing up is left alone, as
  // pushing it backwards would speed it up instead.
  if (drive->speedKmh() > 1.0f && drive->currentGear() != 0 && drive->forwardSpeedKmh() > 0.0f)
    body->AddAcceleration(transform().forward() * -breakPower);
}

void PlayerController::PlaySound(SoundType kind) {
  if (!soundManagerIns) soundManagerIns = SoundManager::Instance;
  if (SoundManager* sm = soundManagerIns.get()) sm->PlaySingleSFX(kind);
}

void PlayerController::Freeze(bool kinematic) {
  if (Rigidbody* body = myRigidBody.get()) body->set_isKinematic(kinematic);
}

void PlayerController::SetDriveEnabled(bool on) {
  if (VehicleController* drive = myDRVComponent.get()) drive->set_enabled(on);
}

void PlayerController::Queue(ContactKind kind, ContactPhase phase, GameObject* other) {
  if (!other) return;
  contacts_.push_back({.kind = kind, .phase = phase, .tag = other->tag(), .other = other});
}

void PlayerController::OnCollisionEnter(const Collision& collision) {
  Queue(ContactKind::Collision, ContactPhase::Enter, collision.gameObject);
}

void PlayerController::OnCollisionExit(const Collision& collision) {
  Queue(ContactKind::Collision, ContactPhase::Exit, collision.gameObject);
}

void PlayerController::OnTriggerEnter(Collider& other) {
  Queue(ContactKind::Trigger, ContactPhase::Enter, &other.gameObject());
}

void PlayerController::OnTriggerStay(Collider& other) {
  Queue(ContactKind::Trigger, ContactPhase::Stay, &other.gameObject());
}

void PlayerController::OnTriggerExit(Collider& other) {
  Queue(ContactKind::Trigger, ContactPhase::Exit, &other.gameObject());
}

std::vector<CarContact> PlayerController::TakeContacts() { return std::exchange(contacts_, {}); }

// The running scene's manager drained the step's contacts before this; with none running
// (a car shown outside the driving scenes) nobody will, so they go.
void PlayerController::LateFixedUpdate() {
  if (!DrivingSceneManager::Running()) contacts_.clear();
}

namespace {

// The lamp object stays active; its parts flash on and off while its animator runs, and the
// rest pose (parts off) comes back when the handlers rewind it.
GameObject* BlinkingLamp(GameObject& car, const char* path) {
  Transform* lamp = car.transform().Find(path);
  if (!lamp) return nullptr;
  GameObject& g = lamp->gameObject();
  std::vector<AnimationTrack> tracks;
  for (int i = 0; i < lamp->childCount(); ++i) {
    GameObject& part = lamp->GetChild(i)->gameObject();
    part.SetActive(false);
    tracks.push_back({.path = part.name(), .property = AnimatedProperty::Active,
                      .keys = {{0.0f, 1.0f, KeyEase::Step}, {0.4f, 0.0f, KeyEase::Step}, {0.8f, 1.0f}}});
  }
  g.SetActive(true);
  auto* anim = g.AddComponent<Animator>();
  anim->AddState("Blink", AnimationClip::Make({.name = "IndicatorBlink", .length = 0.8f, .loop = true, .tracks = tracks}));
  anim->set_enabled(false);
  return &g;
}

}  // namespace

void PlayerController::Equip(GameObject& car) {
  car.AddComponent<PlayerController>();
  // The hum starts only once the car drives in a scene (CarSounds switches it on).
  car.AddComponent<EngineSound>()->set_enabled(false);
  car.AddComponent<CarSounds>();
  auto* lights = car.AddComponent<LightHandler>();
  lights->leftIndecator = BlinkingLamp(car, "Lights/LeftIndicator");
  lights->RightIndecator = BlinkingLamp(car, "Lights/RightIndicator");
}

void PlayerController::LevelOn_fun() {
  GameManger* m = GameManger::Instance.get();
  if (!m || m->ModeID < 0 || m->ModeID > 3 || !m->lvl) return;
  Transform& level = m->lvl->transform();
  if (Transform* place = level.GetChild(ChildIndex::LevelPlace))
    if (Transform* marker = place->GetChild(ChildIndex::PlaceMarker)) marker->gameObject().SetActive(false);
  if (Transform* arrow = level.Find("Arrow")) arrow->gameObject().SetActive(false);
}

}  // namespace parkade
