#pragma once
// CarContacts: what the car touched, and the rule tables the driving scenes read it against.
//
// During the physics step the car (PlayerController) only queues each contact as
// {kind, phase, tag, other}; exits caused by a collider turned off or an object deactivated
// are queued the same way, wherever that happened. Once per fixed step, after the step, the
// running scene's manager drains the queue in its LateFixedUpdate against its own table:
//
//   each contact, in the order it was queued, runs every row that matches it, in the
//   table's order (a row matches the contact's kind and phase and the other object's tag,
//   or its name for a byName row); a contact whose object is gone is dropped
//   a contact queued while draining (a rule that turns a collider into a trigger) waits
//   for the next step
//   with no driving manager running, the car drops what it queued at the end of the step
//
// So no rule runs inside the physics step or inside the call that turned a collider off.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class DrivingSceneManager;
class PlayerController;

enum class ContactKind { Collision, Trigger };
enum class ContactPhase { Enter, Stay, Exit };

struct CarContact {
  ContactKind kind = ContactKind::Collision;
  ContactPhase phase = ContactPhase::Enter;
  std::string tag;  // the other object's tag when it was touched
  Ref<GameObject> other;
};

struct ContactRule {
  using Apply = void (*)(PlayerController& car, DrivingSceneManager& manager, GameObject& other);
  ContactKind kind = ContactKind::Collision;
  ContactPhase phase = ContactPhase::Enter;
  std::string_view match;  // the other object's tag, or its name when byName
  Apply apply = nullptr;
  bool byName = false;
};

using ContactRuleTable = std::span<const ContactRule>;

class CarContacts {
 public:
  // Runs the running car's queued contacts against `rules`; does nothing unless `manager`
  // is the manager of the running scene.
  static void Drain(DrivingSceneManager& manager, ContactRuleTable rules);
  static bool Matches(const ContactRule& rule, const CarContact& contact);
  // One table made of several, in the order given.
  static std::vector<ContactRule> Join(std::initializer_list<ContactRuleTable> parts);
};

}  // namespace parkade
