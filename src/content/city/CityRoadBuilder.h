#pragma once
// CityRoadBuilder: the carriageways and intersection boxes, their paint (centre and lane
// lines, stop lines, give-way lines, zebra crossings at the lights), and the pavements on road
// sides that no block lines (the city's outer edge).
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct CityBuild;

class CityRoadBuilder {
 public:
  static constexpr float kPaintHeight = 0.012f;
  static void Build(CityBuild& b);
  // A pavement between the kerb line `kerb` (road side) and `inner`, point for point: the kerb
  // stone, the paving on top, and its colliders. `closed` joins the last points to the first.
  static void Pavement(CityBuild& b, const std::vector<glm::vec2>& kerb,
                       const std::vector<glm::vec2>& inner, bool closed);
  static constexpr float kKerbHeight = 0.15f;
  static constexpr float kPavementWidth = 3.0f;
};

}  // namespace parkade
