/*
 * Turns the name table into the engine's build list; a name's position there is its build index.
 */
#include "core/SceneOrder.h"

#include <vector>

#include "platform/scene/SceneManager.h"

namespace parkade {

void SceneOrder::Install(SceneManager& scenes) {
  std::vector<SceneEntry> list;
  for (const char* name : kNames) list.push_back({name, {}});
  scenes.SetBuildList(std::move(list));
}

}  // namespace parkade
