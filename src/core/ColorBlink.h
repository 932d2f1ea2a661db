#pragma once
// ColorBlink: the red and white blink of an obstacle the car has hit.
//
//   event              ColorChnageTime  TargetColor  isBlinking  material
//   Start              -> StartBlinking
//   StartBlinking      0.3              red          true        unchanged; stop due in 4 s
//   frame, blinking    -= dt; at <= 0: flip red<->white, apply, back to 0.3
//   StopBlinking       0.3              white        false       white
//
// Every StartBlinking schedules its own stop and none is cancelled, so hitting the obstacle
// again does not extend a blink already running: it rests from the first stop on. The first
// change after a start turns it white (0.3 s), then red (0.6 s), white (0.9 s)...
#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class ColorBlink : public Behaviour {
  PARKADE_COMPONENT(ColorBlink)
 public:
  static constexpr float kInterval = 0.3f;
  static constexpr float kDuration = 4.0f;
  static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

  float ColorChnageTime = kInterval;
  glm::vec4 TargetColor = kWhite;
  bool isBlinking = false;
  Ref<MeshRenderer> myRender;

  void Start() override;
  void Update() override;
  void StartBlinking();
  void StopBlinking();

 private:
  void BlinkOnce();
  void Apply();
  NoCopy<MaterialRef> ownMaterial_;
};

}  // namespace parkade
