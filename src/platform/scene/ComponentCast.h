#pragma once
// ComponentCast: dynamic_cast<T*> for the component lookups (GetComponent and its kin), with
// the answer for each class of component remembered. A failing dynamic_cast walks the class
// tree comparing type names as strings, and the game asks every frame after components of
// objects that carry a dozen others; a class either is a T or is not, so that walk is done once
// per class and type.
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace parkade {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  static thread_local std::unordered_map<const std::type_info*, bool> isT;
  const std::type_info* type = &typeid(*c);
  auto it = isT.find(type);
  if (it == isT.end()) it = isT.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
  if (!it->second) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);  // an interface beside Component: the cast crosses over
}

}  // namespace parkade
