/*
 * Builds, searches, copies and tears down the trees of objects that make up a scene. Parents own
 * their children through unique_ptr, while components and children point back with raw pointers
 * that must be set whenever something is linked in. The active state is cached in every object and
 * pushed down from its parent, and the engine hears of a change only when the scene is live.
 * Copying has a fixed order: prepare handles, clone, link into the tree, settle active flags, and
 * only then wake the copy.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace parkade {

GameObject::GameObject(std::string name, Scene* scene, std::shared_ptr<ObjectHandle> handle,
                       bool withTransform)
    : Object(std::move(handle)), name_(std::move(name)), scene_(scene) {
  // A copied object passes false here, because its Transform arrives with the cloned components; a
  // second one would otherwise sit beside it.
  if (withTransform) Attach(std::make_unique<Transform>());
}

GameObject::~GameObject() {
  // Children first, then components in reverse order, so nothing outlives what it points at.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
    GameObject* raw = owned.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    // The newcomer is unmarked, so a mark left above it would break the rule that a marked object
    // has only marked children.
    parent->ClearBranchMarks();
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    return raw;
  }
  return Engine::Current().creationScene().Create(std::move(name));
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  ClearBranchMarks();
  // The owner must be set before the engine is told below, since transform() and GetComponent() on
  // a component go through it.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
  // On an inactive object nothing is reported here; RefreshActive does it once the object becomes
  // active.
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && scene_ && scene_->live() && activeInHierarchy_)
    Engine::Current().BehaviourActivated(*b);
}

// Above an unmarked object nothing is marked, so the walk up stops there.
void GameObject::ClearBranchMarks() {
  for (GameObject* g = this; g && g->branchMarked_; g = g->parent_) g->branchMarked_ = false;
}

Transform& Component::transform() const { return owner_->transform(); }

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (typeName == c->TypeName()) return c.get();
  return nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Switching on a child of an inactive parent gives true && false, which equals the cached state,
  // so no behaviour is notified until the parent is switched on.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  const bool live = scene_ && scene_->live() && Engine::HasCurrent();
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (live) {
      // Looping by index stays valid if a notification attaches another component and the vector
      // reallocates; an iterator would not.
      for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b) continue;
        if (now)
          Engine::Current().BehaviourActivated(*b);
        else
          Engine::Current().BehaviourDeactivated(*b, true);
      }
    }
  }
  // The member is read again for each child, not the local `now`, so a SetActive made during the
  // notifications above is respected.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

namespace {

// Only the first segment is compared with the root; the rest goes to Transform::Find. For
// "Root/Child/Leaf", "Root" must be the name of this root and "Child/Leaf" is looked up below it.
bool MatchesPath(const GameObject& root, std::string_view path, GameObject** out, bool activeOnly) {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (root.name() != first) return false;
  if (activeOnly && !root.activeInHierarchy()) return false;
  if (slash == std::string_view::npos) {
    *out = const_cast<GameObject*>(&root);
    return true;
  }
  Transform* t = root.transform().Find(path.substr(slash + 1));
  // Checking the target alone is enough, since its cached flag already includes every parent in
  // between.
  if (!t || (activeOnly && !t->gameObject().activeInHierarchy())) return false;
  *out = &t->gameObject();
  return true;
}

// Depth first, parent before children. An inactive object ends the search of its whole branch, as
// nothing below it can be active.
GameObject* SearchTree(GameObject& g, const std::function<bool(GameObject&)>& pred) {
  if (!g.activeInHierarchy()) return nullptr;
  if (pred(g)) return &g;
  for (auto& ch : g.children())
    if (GameObject* r = SearchTree(*ch, pred)) return r;
  return nullptr;
}

void CollectTree(GameObject& g, const std::function<bool(GameObject&)>& pred,
                 std::vector<GameObject*>& out) {
  if (!g.activeInHierarchy()) return;
  if (pred(g)) out.push_back(&g);
  for (auto& ch : g.children()) CollectTree(*ch, pred, out);
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // "/Root/Child" is treated as "Root/Child". "/Lamp" loses its only slash and so becomes a plain
  // name, matched at any depth and not just among the roots.
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (Scene* s : Engine::Current().loadedScenes()) {
    for (auto& r : s->roots()) {
      GameObject* found = nullptr;
      if (isPath) {
        if (MatchesPath(*r, nameOrPath, &found, true)) return found;
      } else if ((found = SearchTree(*r, [&](GameObject& g) { return g.name() == nameOrPath; }))) {
        return found;
      }
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* s : Engine::Current().loadedScenes())
    for (auto& r : s->roots())
      if (GameObject* g = SearchTree(*r, [&](GameObject& o) { return o.tag() == tag; })) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Engine::Current().loadedScenes())
    for (auto& r : s->roots()) CollectTree(*r, [&](GameObject& o) { return o.tag() == tag; }, out);
  return out;
}

// Instantiator: copies a tree. All handles of the copy are allocated first so that Refs
// inside the copied components can be redirected to the copies while they are copied.
class Instantiator {
 public:
  static GameObject* Copy(const GameObject& original, Transform* parent, bool keepWorld) {
    CloneScope::Table table;
    Prepare(original, table);
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject().scene() : &engine.creationScene();
    std::unique_ptr<GameObject> copy;
    {
      // The scope closes before the copy is linked and woken, so objects copied by code that runs
      // on waking are not redirected through this table.
      CloneScope scope(table);
      copy = CopyTree(original, scene, table);
    }
    GameObject* raw = copy.get();
    const glm::vec3 wp = original.transform().position();
    const glm::quat wr = original.transform().rotation();
    if (parent) {
      raw->parent_ = &parent->gameObject();
      parent->gameObject().children_.push_back(std::move(copy));
      parent->gameObject().ClearBranchMarks();
    } else {
      scene->AdoptRoot(std::move(copy));
    }
    // Linking kept the local values, so the world placement is restored only now that the parent
    // is set. Without a parent the flag has no effect.
    if (keepWorld && parent) raw->transform().SetPositionAndRotation(wp, wr);
    raw->activeInHierarchy_ = !raw->activeSelf_;  // force a refresh below
    // Flags are settled without notifications; Wake follows and needs them final. In a scene that
    // is not live, no wake happens here.
    raw->RefreshActiveQuiet(parent ? parent->gameObject().activeInHierarchy() : true);
    if (scene->live()) engine.Wake(*raw);
    return raw;
  }

 private:
  // The whole tree gets its handles before any component is cloned, so a reference from the first
  // component to the deepest child already finds its entry.
  static void Prepare(const GameObject& g, CloneScope::Table& table) {
    table[g.handle().get()] = std::make_shared<ObjectHandle>();
    for (auto& c : g.components_) table[c->handle().get()] = std::make_shared<ObjectHandle>();
    for (auto& ch : g.children_) Prepare(*ch, table);
  }
  static std::unique_ptr<GameObject> CopyTree(const GameObject& src, Scene* scene,
                                              CloneScope::Table& table) {
    auto g = std::unique_ptr<GameObject>(
        new GameObject(src.name_, scene, table[src.handle().get()], false));
    g->tag_ = src.tag_;
    g->layer_ = src.layer_;
    g->activeSelf_ = src.activeSelf_;
    // Components are pushed directly instead of through Attach, which would report behaviours to
    // the engine while the tree is half built. Their order is kept, so GetComponent picks the same
    // one in the copy.
    for (auto& c : src.components_) {
      auto cc = c->Clone();
      cc->owner_ = g.get();
      Component* raw = cc.get();
      g->components_.push_back(std::move(cc));
      if (!g->transform_) g->transform_ = dynamic_cast<Transform*>(raw);
    }
    for (auto& ch : src.children_) {
      auto cch = CopyTree(*ch, scene, table);
      cch->parent_ = g.get();
      g->children_.push_back(std::move(cch));
    }
    return g;
  }
};

void GameObject::RefreshActiveQuiet(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& ch : children_) ch->RefreshActiveQuiet(activeInHierarchy_);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorldPlacement) {
  if (!original) {
    std::fprintf(stderr, "Instantiate: the template is missing (null)\n");
    return nullptr;
  }
  return Instantiator::Copy(*original, parent, keepWorldPlacement);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  GameObject* g = Instantiate(original, parent, false);
  if (g) g->transform().SetPositionAndRotation(position, rotation);
  return g;
}

void Destroy(GameObject* object, float delaySeconds) {
  if (object) Engine::Current().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (!component) return;
  Engine::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Passing a child moves its entire tree, because scenes hand over roots only.
  GameObject* root = &object->transform().root()->gameObject();
  Engine& e = Engine::Current();
  Scene* from = root->scene();
  if (from == &e.persistentScene()) return;
  auto owned = from->ReleaseRoot(root);
  // Each object stores its own scene pointer, so all of them must change, not just the root's.
  root->SetSceneRecursive(&e.persistentScene());
  e.persistentScene().AdoptRoot(std::move(owned));
  // A tree leaving a scene that is not yet live has to be woken here; waking one from a live scene
  // would repeat it.
  if (!from->live()) e.Wake(*root);
}

}  // namespace parkade
