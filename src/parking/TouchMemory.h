#pragma once
// TouchMemory: which objects the car is touching, or touched a moment ago, so that one touch
// is one hit. Contacts of a car pushing a wall or a cone flicker (the contact breaks for a
// step and comes back); the touch only ends once the car has been off the object for a while
// and has moved away from where it let go.
//
//   object is            a new contact of it is         it is forgotten when
//   touching             the same touch                 -
//   let go               the same touch                 kAwaySeconds have passed and the
//                                                       car has been kAwayMetres from where
//                                                       it let go
//   unknown              a new touch                    -
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

struct CarContact;

class TouchMemory {
 public:
  static constexpr double kAwaySeconds = 1.0;
  static constexpr float kAwayMetres = 0.5f;

  // Once per fixed step, before the step's contacts: ages what was let go.
  void Step(const glm::vec3& carPosition, double now);
  // After a contact's rules have run: a collision entered or left.
  void Note(const CarContact& contact, const glm::vec3& carPosition, double now);
  // Whether a contact of `object` now starts a new touch.
  bool IsNewTouch(const GameObject& object) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Ref<GameObject> object;
    bool touching = true;
    double letGoAt = 0.0;
    glm::vec3 letGoFrom{0.0f};
    float farthest = 0.0f;  // metres the car has been from letGoFrom since
  };
  Entry* Find(const GameObject& object);

  std::vector<Entry> entries_;
};

}  // namespace parkade
