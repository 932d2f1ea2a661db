#pragma once
// CityView: on the city's main camera, how far the driver sees. The streets are walled by
// buildings, so only the long avenues show more than a few hundred metres; the fog closes in
// before the far clip, so the cut is never seen, and the chunks past it are never drawn. The
// game's own fog comes back when the camera goes (the next scene is not a city). The player's
// car-mounted view ends at the same depth: the fog is the same for both.
#include "platform/scene/Behaviour.h"

namespace parkade {

class CityView : public Behaviour {
  PARKADE_COMPONENT(CityView)
 public:
  float farClip = 320.0f;
  float fogStart = 80.0f, fogEnd = 300.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool applied_ = false;
  float savedStart_ = 0.0f, savedEnd_ = 0.0f;
  bool savedSkip_ = true, savedPlainFacets_ = false;
};

}  // namespace parkade
