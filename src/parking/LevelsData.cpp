/*
 * Finds a level's start and camera markers in the scene by number and stores copies parented to
 * the level.
 */
#include "parking/LevelsData.h"

#include <string>

namespace parkade {

namespace {

GameObject* CopyUnder(const std::string& name, Transform& parent) {
  GameObject* found = GameObject::Find(name);
  if (!found) return nullptr;
  return Instantiate(found, &parent, true);
}

}  // namespace

void LevelsData::CollectData() {
  const std::string n = std::to_string(levelNo);
  // With levelNo 7 the name searched is "Pos- (7)", space included.
  if (GameObject* car = CopyUnder("Pos- (" + n + ")", transform())) CarPos = car;
  if (GameObject* cam = CopyUnder("CamPos- (" + n + ")", transform())) CamPos = cam;
}

}  // namespace parkade
