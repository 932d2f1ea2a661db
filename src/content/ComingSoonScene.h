#pragma once
// ComingSoonScene: what the city and custom-course scenes show until they are built — a card
// that says so and a Home button back to the menu, so picking those cards never strands the
// player in an empty scene.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"

namespace parkade {

class ComingSoonScene : public Behaviour {
  PARKADE_COMPONENT(ComingSoonScene)
 public:
  void Home_fun();

  static void Register();
  static SceneBuilder Builder(std::string title);
};

}  // namespace parkade
