#pragma once
// CityBlockBuilder: each block of the map — its kerb and pavement all round (corners rounded
// to the intersection boxes), then what stands inside by the block's use: buildings lining the
// streets (heights, facades and shop fronts by district), or the park, car park, school or
// square of CityGreenBuilder.
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct CityBuild;
struct MapBlock;

class CityBlockBuilder {
 public:
  static void Build(CityBuild& b);

  // The block's ground inside its pavement (convex), from its outline on the road centres.
  static std::vector<glm::vec2> Lot(CityBuild& b, const MapBlock& block, std::vector<glm::vec2>* kerb = nullptr);

 private:
  static void Buildings(CityBuild& b, const MapBlock& block, const std::vector<glm::vec2>& lot);
};

}  // namespace parkade
