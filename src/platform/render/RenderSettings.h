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
  // Whether surfaces wholly nearer than fogStart skip the fog's maths: cheaper pixels, for one
  // more shader variant of each kind (the driver's compiled copies of each cost about a
  // megabyte). Where the fog starts close, nearly everything is fogged anyway.
  bool fogSkippedNear = true;
  // Whether untextured surfaces of flat faces share the textured ones' shader (reading a white
  // texel): one variant fewer of each kind, for a texture lookup a pixel. Worth it where such
  // surfaces are few and small (the city's kerbs and concrete), not on a level's open ground.
  bool plainFacetsTextured = false;
  // Shadows are drawn this far ahead of the main camera: the near view a player reads (the
  // map's texels stay fine, and pixels past it skip the lookup).
  float shadowDistance = 32.0f;
  int shadowMapSize = 1024;
  // The 3D scene's share of the window's resolution (0.5..1; the UI is always sharp), and
  // whether it may drop below that while frames miss their budget.
  float renderScale = 1.0f;
  bool autoRenderScale = false;
  // Whether a software GL driver's rasteriser threads are kept one to a core (read when the
  // renderer starts; see RasteriserThreads).
  bool pinRasteriserThreads = true;

  static RenderSettings& Current();
};

}  // namespace parkade
