#pragma once
// GameObject: a named, tagged node of a scene with a Transform and components.
// It is active in the hierarchy when it and all its parents are active.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Transform.h"

namespace parkade {

class Scene;
class Behaviour;

class GameObject final : public Object {
 public:
  // A new object in the scene being created into (the active scene, or a scene under
  // construction), or as a child of `parent` (local values kept).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool pendingDestroy() const { return pendingDestroy_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;

  // A mark the render queue leaves on a branch that holds nothing it draws (thousands of
  // collider boxes), so later frames skip it. Attaching a component anywhere in a marked
  // branch, or bringing an object into it, clears the marks from there up. A marked object's
  // children are all marked.
  bool branchMarked() const { return branchMarked_; }
  void MarkBranch() const { branchMarked_ = true; }

  // Searches. Only active objects are found, in the loaded scenes (the active one and the
  // one kept across loads). `name` may be a path "Root/Child/Grandchild".
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  friend class Instantiator;
  friend void DontDestroyOnLoad(GameObject*);
  GameObject(std::string name, Scene* scene, std::shared_ptr<ObjectHandle> handle = nullptr,
             bool withTransform = true);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  void RefreshActiveQuiet(bool parentActive);
  void SetSceneRecursive(Scene* s);
  void ClearBranchMarks();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  mutable bool branchMarked_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Copies a template object tree with all its components. With a parent the copy keeps its
// local values under that parent (unless keepWorldPlacement); Awake runs at once when the
// copy lands in a running scene, Start before its first update.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool keepWorldPlacement = false);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Destroyed at the end of the frame (OnDisable, then OnDestroy, children first... then gone).
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
// Moves a root object to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace parkade
