#pragma once
// RotateCamera: orbits its camera around `Player` about the world's vertical axis, `speed`
// degrees per second of game time (so the orbit stops on the pause panel).
//
// Which object to orbit: in "GamePlay" and "CustomScene" the level's car, taken at start from
// that scene's manager; elsewhere (the menu's garage) the `Player` set with the scene. The
// managers live in higher layers, so each of them registers a player source for its scene
// name (SetPlayerSource) when it is created; a scene without a source keeps the scene-set value.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class RotateCamera : public Behaviour {
  PARKADE_COMPONENT(RotateCamera)
 public:
  using PlayerSource = std::function<GameObject*()>;

  int speed = 0;
  Ref<GameObject> Player;

  void Start() override;
  void Update() override;

  // The scenes whose manager supplies the car to orbit.
  static bool TakesPlayerFromManager(std::string_view sceneName);
  // Installs (or, with an empty function, removes) the source for one scene name.
  static void SetPlayerSource(const std::string& sceneName, PlayerSource source);
};

}  // namespace parkade
