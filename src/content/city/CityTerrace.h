#pragma once
// CityTerrace: the walls of a block's buildings, built only where they can be seen. Houses
// along a street stand side by side, so most of a house's side walls stand against its
// neighbour: a side wall is built only above the neighbour's wall top, and a gable end only
// when no neighbour's roof covers it. From the street those walls face the driver almost
// square on, one behind the other down the whole row: drawn, they would be shaded for nothing
// many times over in every frame.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace parkade {

class CityMeshes;

class CityTerrace {
 public:
  // A house: its footprint's corners in order round it, the top of its walls, and its roof's
  // rise above them when the roof is pitched (the ridge halfway across `depth`).
  int House(const std::vector<glm::vec2>& corners, float wallTop, float rise, float depth);
  // A wall of `house` from ground point p to q (facing right of p -> q), from y0 to y1; its
  // texture runs as CityMeshes::Wall's from u = 0, v = y metres over `tile`.
  void Wall(int house, const MaterialRef& m, glm::vec2 p, glm::vec2 q, float y0, float y1, glm::vec2 tile);
  // The gable end over the wall p -> q of a pitched `house`: the triangle up to the ridge.
  void Gable(int house, const MaterialRef& m, glm::vec2 p, glm::vec2 q);

  // How high a neighbour hides the wall of `house` from p to q: the lowest of the wall tops
  // standing against it along its length (0 where anything of it is open).
  float HiddenTo(int house, glm::vec2 p, glm::vec2 q) const;
  // Whether a neighbour's roof covers the gable over p -> q (its walls as tall and its roof
  // of the same shape, or its walls above the ridge).
  bool GableHidden(int house, glm::vec2 p, glm::vec2 q) const;

  // Adds the walls and gables that can be seen to `meshes`, each into its house's chunk.
  void Build(CityMeshes& meshes) const;

 private:
  struct Home {
    std::vector<glm::vec2> corners;
    glm::vec2 lo, hi, centre;
    float wallTop, rise, depth;
  };
  struct Piece {
    int house;
    MaterialRef material;
    glm::vec2 p, q, tile;
    float y0, y1;
    bool gable;
  };
  // Points just outside the wall p -> q along its length: where a neighbour against it stands.
  static std::vector<glm::vec2> Outside(glm::vec2 p, glm::vec2 q);
  // The houses other than `house` whose footprint holds x.
  void StandingAt(int house, glm::vec2 x, std::vector<int>& out) const;
  std::vector<Home> houses_;
  std::vector<Piece> pieces_;
};

}  // namespace parkade
