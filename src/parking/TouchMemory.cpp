/*
 * Keeps one entry for each object in touch or lately let go. Step ages and drops entries, the
 * contact rules can ask IsNewTouch, and Note then records the contact.
 */
#include "parking/TouchMemory.h"

#include <algorithm>

#include "parking/CarContacts.h"

namespace parkade {

TouchMemory::Entry* TouchMemory::Find(const GameObject& object) {
  for (Entry& e : entries_)
    if (e.object.get() == &object) return &e;
  return nullptr;
}

void TouchMemory::Step(const glm::vec3& carPosition, double now) {
  // The farthest distance counts, not the present one: a car that went 0.6 m off and rolled back
  // has still been away.
  for (Entry& e : entries_)
    if (!e.touching) e.farthest = std::max(e.farthest, glm::distance(carPosition, e.letGoFrom));
  std::erase_if(entries_, [&](const Entry& e) {
    // Entries of destroyed objects go as well, whether touching or not.
    return !e.object || (!e.touching && now - e.letGoAt >= kAwaySeconds && e.farthest >= kAwayMetres);
  });
}

// Has to follow the rules: the entry added on Enter makes IsNewTouch false for that object.
void TouchMemory::Note(const CarContact& contact, const glm::vec3& carPosition, double now) {
  if (contact.kind != ContactKind::Collision || contact.phase == ContactPhase::Stay || !contact.other) return;
  Entry* e = Find(*contact.other);
  if (contact.phase == ContactPhase::Enter) {
    if (!e) entries_.push_back({.object = contact.other});
    else e->touching = true;
  } else if (e) {
    e->touching = false;
    // Each release restarts both the time and the distance, so a flickering contact keeps its
    // entry.
    e->letGoAt = now;
    e->letGoFrom = carPosition;
    e->farthest = 0.0f;
  }
}

bool TouchMemory::IsNewTouch(const GameObject& object) const {
  return std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.object.get() == &object; });
}

}  // namespace parkade
