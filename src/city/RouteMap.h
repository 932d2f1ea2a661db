#pragma once
// RouteMap: the small round map in a HUD corner. It turns with the car (the car's heading
// points up), shows the streets within `radius` metres, the traffic (objects tagged "Trafic"),
// the next gate, the level's route from the car to it, and the car itself in the middle.
// It redraws `refresh` seconds apart, into its own texture; headless, only when a picture is
// taken.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Image;
class MapPainter;
struct MapView;

class RouteMap : public Behaviour {
  PARKADE_COMPONENT(RouteMap)
 public:
  static constexpr int kPixels = 256;

  Ref<Image> image;                           // the picture it draws into
  std::vector<std::vector<glm::vec2>> roads;  // street centre lines, scene-set
  float roadWidth = 13.0f;                    // metres, kerb to kerb
  float radius = 140.0f;                      // metres from the car to the map's edge
  float refresh = 0.1f;                       // seconds between redraws (real time)

  void Start() override;
  void Update() override;
  // Draws the map once for a car at `at` heading `heading` (radians), as the HUD shows it.
  void Draw(glm::vec2 at, float heading);
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // The route ahead of the car: from its nearest point of `route` up to `until`.
  static std::vector<glm::vec2> RouteAhead(const std::vector<glm::vec2>& route, glm::vec2 at, glm::vec2 until);

 private:
  void DrawForCar();
  std::shared_ptr<Texture> texture_;
  float sinceDraw_ = 1e9f;
};

}  // namespace parkade
