#pragma once
// MeshRenderer: draws a mesh with a material at its object's world placement, while it is
// enabled and its object active.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

class MeshRenderer : public Behaviour {
  PARKADE_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() { SkipFrameCalls(); }
  MeshRef mesh;
  MaterialRef material;  // shared: changing it changes every object that uses it
  bool castShadows = true;
  // A plainer mesh of the same outline drawn into the sun's map in `mesh`'s place (null: the
  // mesh itself).
  MeshRef shadowMesh;
  bool receiveShadows = true;
};

}  // namespace parkade
