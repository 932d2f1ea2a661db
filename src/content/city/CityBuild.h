#pragma once
// CityBuild: what the parts of the city builder share while building — the network, the
// meshes being gathered, the objects made so far, the random source and the materials.
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/CityLook.h"
#include "content/city/CityMeshes.h"
#include "content/city/CitySightlines.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade {

class GameObject;

struct CityBuild {
  CityBuild(std::shared_ptr<CityNetwork> n, const CityLook& l, GameObject& r, GameObject& c)
      : net(std::move(n)), look(l), root(r), colliders(c) {}
  std::shared_ptr<CityNetwork> net;
  const CityLook& look;
  GameObject& root;
  GameObject& colliders;
  CityMeshes streets, green, furniture;
  // The buildings in chunks a third the size: a chunk of the streets holds the whole block
  // behind the street front, and its rows behind the front would be drawn for nothing.
  CityMeshes buildings{50.0f};
  // What tops them (roofs, plant rooms, awnings) in the streets' chunks: it faces up, so from
  // the street it is mostly turned away and costs little, and finer it would only add meshes.
  CityMeshes roofs;
  // What hides what from the street: every building, in chunks as fine as the buildings', over
  // the grass round the city too (four of the streets' chunks beyond each side).
  std::shared_ptr<CitySightlines> sight = std::make_shared<CitySightlines>(
      streets.origin() - 4.0f * streets.chunkSize(), buildings.chunkSize(), glm::ivec2(48));
  std::mt19937 rng{20261225u};
  struct Parked {
    glm::vec2 pos;
    float yaw;
  };
  std::vector<Parked> parked;  // places for parked cars, filled in at the end

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  // The ground of a block's lot (lawn, paving, a car park's asphalt): with the streets, so it
  // shows at every distance, for there is no grass under the city.
  void LotGround(const MaterialRef& m, const std::vector<glm::vec2>& lot, float y, float tile);
  // A static box collider standing on the ground at `centre`, turned by `yaw` radians.
  void Solid(glm::vec2 centre, float base, glm::vec3 size, float yaw);
};

// Plane geometry for the builders.
namespace city_geo {
glm::vec2 Right(glm::vec2 dir);  // +X is right of +Z
float Cross(glm::vec2 a, glm::vec2 b);
bool Inside(const std::vector<glm::vec2>& poly, glm::vec2 p);
float Area(const std::vector<glm::vec2>& poly);  // signed: > 0 when its points turn left
// Every vertex moved `d` inward (a convex polygon, either winding).
std::vector<glm::vec2> Inset(const std::vector<glm::vec2>& poly, float d);
float YawOf(glm::vec2 dir);
}  // namespace city_geo

}  // namespace parkade

namespace parkade::city_geo {
// Each edge i (from point i to point i + 1) moved inward by d[i]; corners where the moved
// edges meet.
std::vector<glm::vec2> InsetEdges(const std::vector<glm::vec2>& poly, const std::vector<float>& d);
// Corner i rounded by an arc of `radius[i]` (0: left sharp), `steps` points an arc.
std::vector<glm::vec2> Round(const std::vector<glm::vec2>& poly, const std::vector<float>& radius, int steps = 6);
}  // namespace parkade::city_geo
