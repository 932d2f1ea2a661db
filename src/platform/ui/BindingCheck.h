#pragma once
// BindingCheck: every control of a built scene must call operations that exist. A binding is
// a name ("GameManger.Pause_fun"), so a misspelt one would only show when a player presses
// it; the check runs as the last step of a scene build instead and fails the load, naming
// each control (by path) and the operation it asks for.
#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace parkade {

class Scene;

class BindingCheck {
 public:
  // "Canvas/PausePanel/Resume: no operation named \"GameManger.Resum_fun\"", one per binding.
  static std::vector<std::string> Problems(const Scene& scene);
  // The builder, then a last step that throws SceneBuildError with the problems, if any.
  static SceneBuilder Checked(SceneBuilder builder);
};

}  // namespace parkade
