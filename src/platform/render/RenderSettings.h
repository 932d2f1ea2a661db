#pragma once
// RenderSettings: the look of the world shared by every camera — fog towards the horizon
// colour and the sun's shadow reach. Scenes may change them; they hold across scene loads.
#include <glm/glm.hpp>

namespace parkade {

struct RenderSettings {
  bool fog = true;
  glm::vec3 horizonColor{0xDD / 255.0f, 0xE7 / 255.0f, 0xEE / 255.0f};  // also the fog colour
  float fogStart = 90.0f;  // metres from the camera: no fog before, full fog at fogEnd
  float fogEnd = 520.0f;
  float shadowDistance = 50.0f;  // shadows are drawn this far ahead of the main camera
  int shadowMapSize = 1024;

  static RenderSettings& Current();
};

}  // namespace parkade
