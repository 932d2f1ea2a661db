/*
 * Keeps a camera circling a target. Player sources are kept in one table shared by every
 * RotateCamera; Start looks up the active scene there and may replace the target, then Update aims
 * and moves the camera each frame. The table is read only in Start, so a source registered later
 * doesn't affect a camera that has already started.
 */
#include "core/RotateCamera.h"

#include <unordered_map>

#include "core/SceneOrder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {
// The function-local static is built on first use, so a source can be registered at any point of
// start-up.
std::unordered_map<std::string, RotateCamera::PlayerSource>& Sources() {
  static std::unordered_map<std::string, RotateCamera::PlayerSource> sources;
  return sources;
}
}  // namespace

bool RotateCamera::TakesPlayerFromManager(std::string_view sceneName) {
  return sceneName == SceneOrder::GamePlay || sceneName == SceneOrder::CustomScene;
}

void RotateCamera::SetPlayerSource(const std::string& sceneName, PlayerSource source) {
  if (source)
    Sources()[sceneName] = std::move(source);
  else
    Sources().erase(sceneName);
}

void RotateCamera::Start() {
  const std::string& scene = SceneManager::GetActiveScene().name();
  if (!TakesPlayerFromManager(scene)) return;
  auto it = Sources().find(scene);
  if (it != Sources().end()) Player = it->second();
}

void RotateCamera::Update() {
  GameObject* player = Player.get();
  if (!player) return;
  const glm::vec3 centre = player->transform().position();
  transform().LookAt(centre);
  transform().RotateAround(centre, glm::vec3(0.0f, 1.0f, 0.0f),
                           static_cast<float>(speed) * Time::deltaTime());
}

}  // namespace parkade
