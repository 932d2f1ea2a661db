#pragma once
// CarRimStyle: a wheel's rim takes the shape of the design the garage put on the car's rim
// material: when the material's texture changes to another design, the spokes change with it.
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

class CarRimStyle : public Behaviour {
  PARKADE_COMPONENT(CarRimStyle)
 public:
  // The design whose texture `t` is (design 0 for a plain rim or an unknown texture).
  static int DesignOf(const Texture* t);

  void LateUpdate() override;

 private:
  const Texture* shownFor_ = nullptr;
  bool shown_ = false;
};

}  // namespace parkade
