#pragma once
// Component: something attached to a GameObject. Every concrete component states
// PARKADE_COMPONENT(ClassName) in its body; that gives it its type name (used by named
// operations and the script driver) and the copy used when a template is instantiated.
//
// Copying: a component is copied with its copy constructor. Refs into the copied tree are
// redirected automatically. Runtime resources (physics bodies, GL buffers, sounds playing)
// must be created in Awake/OnEnable and held in members whose copy is empty (see NoCopy).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Object.h"

namespace parkade {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool attached() const { return owner_ != nullptr; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  template <class T>
  T* GetComponent() const;

  // Animated properties: an animation clip sets named values on the components of its target
  // object ("fillAmount" of an image, "color" of an image or a renderer). A component that has
  // the property applies it and returns true.
  virtual bool SetAnimatedFloat(std::string_view /*property*/, float /*value*/) { return false; }
  virtual bool SetAnimatedColor(std::string_view /*property*/, const glm::vec4& /*value*/) {
    return false;
  }

 private:
  friend class GameObject;
  friend class Instantiator;
  GameObject* owner_ = nullptr;
};

// A member that is not copied when its component is copied: the copy starts from T{}.
template <class T>
struct NoCopy {
  T value{};
  NoCopy() = default;
  NoCopy(const NoCopy&) : value{} {}
  NoCopy& operator=(const NoCopy&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace parkade

#define PARKADE_COMPONENT(Type)                                              \
 public:                                                                     \
  static constexpr const char* kTypeName = #Type;                            \
  std::unique_ptr<::parkade::Component> Clone() const override {             \
    return std::make_unique<Type>(*this);                                    \
  }                                                                          \
  const char* TypeName() const override { return kTypeName; }                \
                                                                             \
 private:
