/*
 * Hands the manager's player and camera transform to the TrafficSystem on the same object, doing
 * nothing if that system or the manager is missing.
 */
#include "content/city/CityTrafficHookup.h"

#include "city/CityManger.h"
#include "platform/scene/GameObject.h"
#include "platform/traffic/TrafficSystem.h"

namespace parkade {

void CityTrafficHookup::Start() {
  auto* traffic = GetComponent<TrafficSystem>();
  CityManger* m = manager.get();
  if (!traffic || !m) return;
  traffic->player = m->Player;
  if (m->PlayerCamera) traffic->viewer = &m->PlayerCamera->transform();
}

}  // namespace parkade
