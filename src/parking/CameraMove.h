#pragma once
// CameraMove: a camera that settles at the point `Speed` × step of the way from
// `cameraStartPosition` to `Target`. CameraPosition1 (also run at start) takes the camera's
// own position as the start and puts the end at (30, 2.5, -5).
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class CameraMove : public Behaviour {
  PARKADE_COMPONENT(CameraMove)
 public:
  Ref<GameObject> Target;
  Ref<GameObject> cameraStartPosition;
  float Speed = 0.0f;

  void Start() override { CameraPosition1(); }
  void FixedUpdate() override;
  void CameraPosition1();
};

}  // namespace parkade
