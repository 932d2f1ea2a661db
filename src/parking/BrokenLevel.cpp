/*
 * Builds a level and weeds out a broken one, copying its message before the object that holds it
 * is destroyed; otherwise `problem` is left as it was.
 */
#include "parking/BrokenLevel.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace parkade {

GameObject* BrokenLevel::Instantiate(const std::string& path, std::string& problem) {
  GameObject* level = parkade::Instantiate(Resources::Load(path));
  auto* broken = level ? level->GetComponent<BrokenLevel>() : nullptr;
  if (!broken) return level;
  problem = broken->problem;
  Destroy(level);
  return nullptr;
}

}  // namespace parkade
