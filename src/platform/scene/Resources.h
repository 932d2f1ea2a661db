#pragma once
// Resources: templates registered under the resource paths the game asks for, spelled
// exactly as the game spells them ("_PrefabCarModels\\Car-1"). A template is built once, on
// first load, into a store that never runs; Instantiate makes live copies of it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class GameObject;

class Resources {
 public:
  // `build` fills the template's root object (already named after the path's last part).
  using Factory = std::function<void(GameObject& root)>;

  static void Register(std::string path, Factory build);
  static bool Has(std::string_view path);
  // The template, or nullptr with a message on stderr naming the path.
  static GameObject* Load(std::string_view path);
  static std::vector<std::string> Paths();
  // Forgets built templates (they are rebuilt on next load); registrations stay.
  static void ClearCache();
};

}  // namespace parkade
