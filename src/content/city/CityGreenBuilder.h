#pragma once
// CityGreenBuilder: the blocks without a street front of buildings — parks (lawns, paths,
// trees, a pond in the big one), car parks (bays and parked cars), the school (its building,
// yard and fence) and the old town's square (paving, fountain, trees) — and single trees.
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct CityBuild;
struct MapBlock;

class CityGreenBuilder {
 public:
  static void Build(CityBuild& b, const MapBlock& block, const std::vector<glm::vec2>& lot);
  static void Tree(CityBuild& b, glm::vec2 at, float size);

 private:
  static void Park(CityBuild& b, const std::vector<glm::vec2>& lot, bool big);
  static void CarPark(CityBuild& b, const std::vector<glm::vec2>& lot);
  static void School(CityBuild& b, const std::vector<glm::vec2>& lot);
  static void Square(CityBuild& b, const std::vector<glm::vec2>& lot);
};

}  // namespace parkade
