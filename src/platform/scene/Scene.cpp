/*
 * Owns a scene's root objects and finds objects by name or slash-separated path. Roots are kept in
 * the order they were added and lookups scan in that order, so the first match wins. AdoptRoot and
 * ReleaseRoot move ownership of a root in and out.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace parkade {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Destroys the roots from last to first, an order the vector's own destructor does not promise.
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::Create(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  GameObject* raw = owned.get();
  roots_.push_back(std::move(owned));
  return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> obj) {
  obj->parent_ = nullptr;
  obj->SetSceneRecursive(this);
  roots_.push_back(std::move(obj));
}

// The caller becomes the owner. The object's own scene pointer is left as it was, and an object
// that is not a root here gives null.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == obj; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

namespace {
// A root that matches the first part but lacks the rest does not end the search: with two roots
// named "A", "A/b" is still found under the second. With activeOnly, inactive matches are passed
// over in the same way.
GameObject* Walk(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path,
                 bool activeOnly) {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& r : roots) {
    if (r->name() != first) continue;
    if (activeOnly && !r->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return r.get();
    Transform* t = r->transform().Find(path.substr(slash + 1));
    if (t && (!activeOnly || t->gameObject().activeInHierarchy())) return &t->gameObject();
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::FindActive(std::string_view path) const { return Walk(roots_, path, true); }
GameObject* Scene::FindPath(std::string_view path) const { return Walk(roots_, path, false); }

}  // namespace parkade
