#pragma once
// PlayerController: the car component of every driving scene. It queues what the car touches
// (CarContacts) for the running scene's manager, which reads the queue against its own rule
// table after each physics step: the parking rules (ParkingRules), the city's (CityRules)
// and the custom course's (CustomRules). It also carries the brake assist and the shared
// steps the rules take on the car.
//
// isCheck switches the scoring rules: on at start (off in "CityMode" until the engine
// starts); a failing hit and the parking finish switch it off, so what comes after cannot
// change the outcome.
#include <vector>

#include "controls/DrivingSceneManager.h"
#include "parking/CarContacts.h"
#include "parking/TouchMemory.h"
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
  TouchMemory touches;      // one touch of an object is one hit (HitRules)
  bool Break = false;       // the brake assist, set on the car template
  float breakPower = 15.0f; // m/s² backwards while braking forward

  void Start() override;
  void Update() override;
  void LateFixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // What the car touched since the last drain, in order; the queue is empty afterwards.
  std::vector<CarContact> TakeContacts();
  const std::vector<CarContact>& queuedContacts() const { return contacts_; }

  // Hides the parking place's marker and arrow (the finish).
  void LevelOn_fun();

  // Gives a car template the game's parts: this component, and a LightHandler whose two
  // indicator lamps ("Lights/LeftIndicator", "Lights/RightIndicator") blink by animation.
  static void Equip(GameObject& car);

  // Shared steps of the rules.
  void PlaySound(SoundType kind);
  void Freeze(bool kinematic);
  void SetDriveEnabled(bool on);

 private:
  void Queue(ContactKind kind, ContactPhase phase, GameObject* other);

  std::vector<CarContact> contacts_;
};

}  // namespace parkade
