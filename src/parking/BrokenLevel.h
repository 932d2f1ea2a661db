#pragma once
// BrokenLevel: on a level template whose file could not be read. It carries what is wrong
// (the file, the field and why), which the parking and city managers show the player on a
// card with a way home instead of a scene without a level.
#include <string>

#include "platform/scene/Behaviour.h"

namespace parkade {

class BrokenLevel : public Behaviour {
  PARKADE_COMPONENT(BrokenLevel)
 public:
  std::string problem;  // "starter/03.json: obstacles[0].kind: unknown obstacle \"tree\""

  // The level template at `path`, built; a broken one (or none) gives nullptr, a broken one
  // with what is wrong in `problem`.
  static GameObject* Instantiate(const std::string& path, std::string& problem);
};

}  // namespace parkade
