#pragma once
// TopViewCamera: the parking scene's top view, on the BackCamera object — a camera high over
// the player's car looking straight down, turned with the car so its nose points up the
// screen (steering left then turns left on screen, as from the driver's seat), centred a
// little ahead of the car where it is heading. While its object is active it is drawn over
// the chase or car-mounted view, which go on as they were: closing the top view shows
// whichever the camera button last chose. It places itself after the car has moved each
// frame, and as it is switched on.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class GameObject;

class TopViewCamera : public Behaviour {
  PARKADE_COMPONENT(TopViewCamera)
 public:
  static constexpr float kDepth = 10.0f;  // above the chase and car-mounted cameras

  Ref<GameObject> car;
  float height = 36.0f;  // metres over the car: the car, its place and the bays round it
  float ahead = 6.0f;    // metres the view's centre leads the car

  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();
};

}  // namespace parkade
