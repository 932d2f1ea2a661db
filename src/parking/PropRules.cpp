/*
 * Carries out what props do when the car touches them. Handlers start a prop by enabling an
 * Animator, found on the touched object, its parent or a named sibling. Lift and Slide also hand
 * the car over to the prop: its body turns kinematic, its drive is switched off and it is parented
 * to the prop so that it is carried along. AnyScene ties tags to the shared handlers, while Lift,
 * Slide and ResetPoint are left to a scene's own table.
 */
#include "parking/PropRules.h"

#include "core/Tags.h"
#include "parking/GameManger.h"
#include "parking/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace parkade {

namespace {

// As a trigger the collider no longer blocks the car, and new touches arrive as trigger contacts,
// so the collision rows for Lift and Slide do not fire again for it.
void MakeTrigger(GameObject& g) {
  if (auto* c = g.GetComponent<Collider>()) c->set_isTrigger(true);
}

}  // namespace

GameObject* PropRules::Parent(GameObject& g) { return g.parent(); }

// Gives null when there is no parent or no child of that name; EnableAnimator accepts that, so a
// prop lacking the part is skipped.
GameObject* PropRules::Sibling(GameObject& g, const char* name) {
  GameObject* p = g.parent();
  Transform* t = p ? p->transform().Find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void PropRules::EnableAnimator(GameObject* g) {
  if (!g) return;
  if (auto* a = g->GetComponent<Animator>()) a->set_enabled(true);
}

void PropRules::Lift(PlayerController& car, GameObject& touched) {
  // The car hangs on the touched object itself here, whereas Slide uses that object's parent.
  car.transform().SetParent(&touched.transform(), true);
  car.Freeze(true);
  car.SetDriveEnabled(false);
  car.PlaySound(SoundType::LeftUpDownSound);
  EnableAnimator(Parent(touched));
  MakeTrigger(touched);
}

void PropRules::Slide(PlayerController& car, GameObject& touched) {
  car.Freeze(true);
  car.PlaySound(SoundType::LeftUpDownSound);
  car.SetDriveEnabled(false);
  GameManger* m = GameManger::Instance.get();
  // Without a manager or its Player, the touching car's own object is the one moved.
  GameObject* player = m && m->Player ? m->Player.get() : &car.gameObject();
  if (GameObject* prop = Parent(touched)) player->transform().SetParent(&prop->transform(), true);
  EnableAnimator(Parent(touched));
  MakeTrigger(touched);
}

void PropRules::Jump(GameObject& prop) {
  if (auto* a = prop.GetComponent<Animator>()) {
    a->set_enabled(true);
    a->SetTrigger("Down");
  }
}

// The pose comes from the active player vehicle, not from the car passed in. If the manager, its
// ResetPostion or that vehicle is absent, the earlier reset point stays.
void PropRules::ResetPoint(PlayerController&) {
  GameManger* m = GameManger::Instance.get();
  VehicleController* vehicle = VehicleSceneManager::activePlayerVehicle();
  if (!m || !m->ResetPostion || !vehicle) return;
  m->ResetPostion->set_position(vehicle->transform().position());
  m->ResetPostion->set_rotation(vehicle->transform().rotation());
}

void PropRules::Spikes(GameObject& zone) {
  // The zone and "Spikes" must share a parent; if the lookup fails, the zone's sound still plays.
  EnableAnimator(Sibling(zone, "Spikes"));
  if (auto* s = zone.GetComponent<AudioSource>()) s->Play();
}

void PropRules::Gate(GameObject& zone) { EnableAnimator(Sibling(zone, "Gate")); }

void PropRules::CarTrigger(GameObject& zone) { EnableAnimator(Parent(zone)); }

void PropRules::BoomBarrier(PlayerController& car, GameObject& zone) {
  EnableAnimator(Parent(zone));
  car.PlaySound(SoundType::BoomBarrierSound);
}

void PropRules::StopDead(PlayerController& car) { car.Freeze(true); }

ContactRuleTable PropRules::AnyScene() {
  using K = ContactKind;
  using P = ContactPhase;
  // Jump has a collision row and a trigger row, so the prop reacts whether its collider is solid
  // or a trigger.
  static const ContactRule rows[] = {
      {K::Trigger, P::Enter, Tags::StopDeadName, [](PlayerController& car, DrivingSceneManager&, GameObject&) { StopDead(car); }, true},
      {K::Collision, P::Enter, Tags::Jump, [](PlayerController&, DrivingSceneManager&, GameObject& o) { Jump(o); }},
      {K::Trigger, P::Enter, Tags::SpikeTrigger, [](PlayerController&, DrivingSceneManager&, GameObject& o) { Spikes(o); }},
      {K::Trigger, P::Enter, Tags::GateTrigger, [](PlayerController&, DrivingSceneManager&, GameObject& o) { Gate(o); }},
      {K::Trigger, P::Enter, Tags::CarTrigger, [](PlayerController&, DrivingSceneManager&, GameObject& o) { CarTrigger(o); }},
      {K::Trigger, P::Enter, Tags::boomBarrier, [](PlayerController& car, DrivingSceneManager&, GameObject& o) { BoomBarrier(car, o); }},
      {K::Trigger, P::Enter, Tags::Jump, [](PlayerController&, DrivingSceneManager&, GameObject& o) { Jump(o); }},
  };
  return rows;
}

}  // namespace parkade
