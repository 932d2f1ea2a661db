#pragma once
// Scene: an ordered set of root objects. A scene is "live" once it runs: objects that enter a
// live scene are woken at once; objects built into a scene that is not yet live (a scene being
// loaded, the template store) wait until it goes live.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parkade {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }
  // The frame during which it went live; its own first frame is the one after.
  std::uint64_t liveSinceFrame() const { return liveSinceFrame_; }

  GameObject* Create(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Root object by name, active or not.
  GameObject* FindRoot(std::string_view name) const;
  // Active object by name or "a/b/c" path from a root.
  GameObject* FindActive(std::string_view nameOrPath) const;
  // Any object (active or not) by path from a root.
  GameObject* FindPath(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Transform;
  friend class Instantiator;
  friend void DontDestroyOnLoad(GameObject*);
  void AdoptRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* obj);

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::uint64_t liveSinceFrame_ = 0;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace parkade
