#pragma once
// PlayerController: the car's contact rules, for every driving scene. Each rule acts on the
// manager of the running scene (DrivingSceneManager::Running()); a rule whose scene is not the
// running one does nothing.
//
//   collision   tag         scene    needs        rule
//               hitTags     parking  isCheck      counted hit (HitRules)
//               Obstacle    custom   isCheck      counted hit
//               uperlift    parking  -            lift ride (PropRules)
//               slideAnm    parking  -            slide ride
//               Finish      parking  isCheck      parking finish (FinishRules)
//               Target      custom   isComplete   custom finish
//               Complete    city     isCheck      city finish
//               Jump        any      -            jump prop
//               Trafic      city     isCheck      traffic hit (HitRules)
//   trigger     name "E2" stops the car dead, then by tag: light (CityRules), Reset,
//               SpikeTrigger, GateTrigger, CarTrigger, boomBarrier, Jump (PropRules),
//               CheckPoint, Point, speed50 / speed30 (CityRules); stay and exit: light
//
// isCheck switches the scoring rules: on at start (off in "CityMode" until the engine
// starts); a failing hit and the parking finish switch it off, so what comes after cannot
// change the outcome.
#include "controls/DrivingSceneManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class HapticsService;
class Rigidbody;
class SoundManager;
class VehicleController;

class PlayerController : public Behaviour {
  PARKADE_COMPONENT(PlayerController)
 public:
  static inline Ref<PlayerController> Instance;  // the car of the running scene; never cleared

  bool isCheck = false;
  Ref<HapticsService> hapticsManager;  // held, never asked to vibrate
  Ref<DrivingSceneManager> gameManagerIns, _customMangerIns, cityMangerIns;
  Ref<SoundManager> soundManagerIns;
  Ref<Rigidbody> myRigidBody;
  Ref<VehicleController> myDRVComponent;
  bool Break = false;       // the brake assist, set on the car template
  float breakPower = 15.0f; // m/s² backwards while braking forward

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Hides the parking place's marker and arrow (the finish).
  void LevelOn_fun();

  // Gives a car template the game's parts: this component, and a LightHandler whose two
  // indicator lamps ("Lights/LeftIndicator", "Lights/RightIndicator") blink by animation.
  static void Equip(GameObject& car);

  // Shared steps of the rules.
  void PlaySound(SoundType kind);
  void Freeze(bool kinematic);
  void SetDriveEnabled(bool on);
  // The running manager if it is of that scene.
  DrivingSceneManager* ManagerOf(DrivingScene kind) const;
};

}  // namespace parkade
