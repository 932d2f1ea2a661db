/*
 * Maps paths to factories and builds a template's root object the first time its path is loaded.
 * Load tries the cache, then the factory table, and runs the factory on a new root in the engine's
 * template scene. The cache holds weak references, so an entry whose object is gone counts as a
 * miss and is built again.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {
std::map<std::string, Resources::Factory, std::less<>>& Factories() {
  static std::map<std::string, Resources::Factory, std::less<>> f;
  return f;
}
// Built templates, per engine (the Ref empties when that engine's template store goes).
std::map<std::string, Ref<GameObject>, std::less<>>& Cache() {
  static std::map<std::string, Ref<GameObject>, std::less<>> c;
  return c;
}
// Cuts at the last slash of either kind: "_PrefabCarModels\\Car-1" gives "Car-1", and a path
// without a separator comes back whole.
std::string LastPart(std::string_view path) {
  const auto cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}
}  // namespace

void Resources::Register(std::string path, Factory build) {
  // Has to run before the next line moves from path. Dropping the cached entry makes the next Load
  // use the new factory.
  Cache().erase(path);
  Factories()[std::move(path)] = std::move(build);
}

bool Resources::Has(std::string_view path) { return Factories().find(path) != Factories().end(); }

GameObject* Resources::Load(std::string_view path) {
  if (auto it = Cache().find(path); it != Cache().end() && it->second) return it->second.get();
  auto f = Factories().find(path);
  if (f == Factories().end()) {
    std::fprintf(stderr, "Resources.Load: nothing is registered at \"%.*s\"\n",
                 static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  Engine& e = Engine::Current();
  GameObject* root = e.templateScene().Create(LastPart(path));
  e.WithCreationScene(e.templateScene(), [&] { f->second(*root); });
  // Cached only once the factory has returned, so a factory must not load its own path: it would
  // miss here and recurse.
  Cache()[std::string(path)] = Ref<GameObject>(root);
  return root;
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : Factories()) out.push_back(k);
  return out;
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace parkade
