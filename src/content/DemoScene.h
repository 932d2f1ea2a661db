#pragma once
// DemoScene: a small stand-in for the menu (build index 1) while the real scenes are built.
// A few parking places on asphalt under the sun, some boxes and cones, and a boxy car that
// the arrow keys (or WASD) drive; the camera follows it, and parking it in the green place
// sets off the confetti. Space sets it off too.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class GameObject;
class ParticleEffect;
class Scene;

class DemoScene : public Behaviour {
  PARKADE_COMPONENT(DemoScene)
 public:
  Ref<GameObject> car;
  Ref<GameObject> cameraRig;
  Ref<GameObject> target;
  Ref<ParticleEffect> confetti;
  float speed = 0.0f;  // m/s, forward positive

  static void Build(Scene& scene);

  void Update() override;
  void LateUpdate() override;

 private:
  void Drive(float dt);
  bool parked_ = false;
};

}  // namespace parkade
