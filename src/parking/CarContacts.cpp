/*
 * Plays the car's queued contacts against a scene's rule table. Drain advances the touch record,
 * takes the queue, and for each contact runs the matching rows before noting it. Rules can change
 * the scene, so what they use is checked again before each row.
 */
#include "parking/CarContacts.h"

#include "controls/DrivingSceneManager.h"
#include "parking/PlayerController.h"
#include "platform/scene/Time.h"

namespace parkade {

bool CarContacts::Matches(const ContactRule& rule, const CarContact& contact) {
  if (rule.kind != contact.kind || rule.phase != contact.phase) return false;
  // Compares the tag saved when the contact was queued, so a later change of the object's tag has
  // no effect.
  if (!rule.byName) return rule.match == contact.tag;
  return contact.other && contact.other->name() == rule.match;
}

void CarContacts::Drain(DrivingSceneManager& manager, ContactRuleTable rules) {
  PlayerController* car = PlayerController::Instance.get();
  if (!car || DrivingSceneManager::Running() != &manager) return;
  // A rule may destroy the car or the manager; these references notice it where the raw pointers
  // would not.
  Ref<PlayerController> alive(car);
  Ref<DrivingSceneManager> running(&manager);
  const double now = Time::time();
  car->touches.Step(car->transform().position(), now);
  for (const CarContact& contact : car->TakeContacts()) {
    for (const ContactRule& rule : rules) {
      if (!alive || !running || !contact.other) break;
      if (Matches(rule, contact)) rule.apply(*car, manager, *contact.other);
    }
    // After the rules, so a rule sees whether this contact starts a new touch.
    if (alive) car->touches.Note(contact, car->transform().position(), now);
  }
}

// Copies the rows, but each `match` is only a view, so its text must outlive the joined table.
std::vector<ContactRule> CarContacts::Join(std::initializer_list<ContactRuleTable> parts) {
  std::vector<ContactRule> all;
  for (ContactRuleTable part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace parkade
