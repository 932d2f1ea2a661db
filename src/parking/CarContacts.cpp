#include "parking/CarContacts.h"

#include "controls/DrivingSceneManager.h"
#include "parking/PlayerController.h"

namespace parkade {

bool CarContacts::Matches(const ContactRule& rule, const CarContact& contact) {
  if (rule.kind != contact.kind || rule.phase != contact.phase) return false;
  if (!rule.byName) return rule.match == contact.tag;
  return contact.other && contact.other->name() == rule.match;
}

void CarContacts::Drain(DrivingSceneManager& manager, ContactRuleTable rules) {
  PlayerController* car = PlayerController::Instance.get();
  if (!car || DrivingSceneManager::Running() != &manager) return;
  Ref<PlayerController> alive(car);
  Ref<DrivingSceneManager> running(&manager);
  for (const CarContact& contact : car->TakeContacts()) {
    for (const ContactRule& rule : rules) {
      if (!alive || !running || !contact.other) break;
      if (Matches(rule, contact)) rule.apply(*car, manager, *contact.other);
    }
  }
}

std::vector<ContactRule> CarContacts::Join(std::initializer_list<ContactRuleTable> parts) {
  std::vector<ContactRule> all;
  for (ContactRuleTable part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace parkade
