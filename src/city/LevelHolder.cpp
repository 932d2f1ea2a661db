/*
 * Publishes the running level, shows its first checkpoint and moves the city's completion
 * particles under the last one.
 */
#include "city/LevelHolder.h"

#include "controls/DrivingSceneManager.h"
#include "core/ChildIndex.h"

namespace parkade {

void LevelHolder::Start() {
  Instance = this;
  count = 0;
  if (checkPoint.empty()) return;
  if (checkPoint[0]) checkPoint[0]->SetActive(true);
  // With a single checkpoint, first and last are the same object.
  GameObject* last = checkPoint.back().get();
  if (!last) return;
  if (DrivingSceneManager* city = DrivingSceneManager::Published(DrivingScene::City))
    if (city->particles_) city->particles_->transform().SetParent(&last->transform(), true);
  // Zero in local space centres the effect on the checkpoint itself.
  if (Transform* effect = last->transform().GetChild(ChildIndex::CheckPointEffect)) effect->set_localPosition(glm::vec3(0.0f));
}

}  // namespace parkade
