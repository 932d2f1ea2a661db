#pragma once
// Finding a built object by its name alone, wherever it stands in a tree.
#include <string>

#include "platform/scene/GameObject.h"

namespace parkade::test {

// The first object below `root` (itself included) with that name, active or not.
inline GameObject* Below(GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (auto& c : root.children())
    if (GameObject* g = Below(*c, name)) return g;
  return nullptr;
}

}  // namespace parkade::test
