#pragma once
// ContactShadow: the soft dark patch under a car where the sky's light cannot reach, so a
// car stands on the ground even where the sun's shadow falls elsewhere or not at all.
#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace parkade {

class GameObject;

class ContactShadow {
 public:
  // A child "Shadow" of `parent` under a body of `width` x `length`, centred on the origin.
  static GameObject* Add(GameObject& parent, float width, float length);
  static MaterialRef SharedMaterial();
};

}  // namespace parkade
