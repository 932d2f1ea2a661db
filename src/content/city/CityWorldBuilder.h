#pragma once
// CityWorldBuilder: the city the levels are driven in, built from the map — asphalt and road
// paint, kerbs and pavements, buildings with windows and shop fronts lining the blocks, parks
// with trees and a pond, car parks with parked cars, the school, the old town's square, street
// lamps, speed signs, and a traffic light by every signalled approach whose lamps follow the
// city's signal clock (a TrafficLightHolder on a trigger tagged "light" across the approach).
//
// Under `parent` it makes:
//   "Ground"     the ground collider and the grass beyond the city
//   "Streets"    roads, boxes, markings, kerbs, pavements       (one mesh per material per chunk)
//   "Buildings"  facades, shop fronts, roofs                    (likewise)
//   "Green"      parks, trees, car parks and their parked cars, school yard, square (likewise)
//   "Furniture"  lamp posts, sign posts, light posts and housings (likewise)
//   "Lights"     "Light <node> <approach>": the trigger, TrafficLightHolder, lamps red, yellow, green
//   (speed signs are drawn with the furniture and have no trigger: levels place their own)
//   "Colliders"  buildings, pavements, posts, trees, parked cars
// and on `parent` a CityChunkCulling that shows only the chunks the main camera can see into.
#include <memory>

#include <glm/glm.hpp>

namespace parkade {

class GameObject;
class CityNetwork;

struct CityWorldOptions {
  bool parkedCars = true;
  bool lightTriggers = true;  // the "light" triggers of the contact rules
  // The forward axis of the scene's sun: walls facing away from it take no shadows (they are in
  // their own shade). Zero: every wall may.
  glm::vec3 sun{0.0f};
};

class CityWorldBuilder {
 public:
  // Nothing in the city that throws a shadow stands taller (the tallest trees reach about
  // 8.6 m, the lamp posts 7 m); the buildings' walls are cut here, and what is above takes no
  // shadow lookup.
  static constexpr float kShadowTop = 9.0f;
  // ... where a chunk's walls of one material rise this many m² above it (a tall street front);
  // less (the old town's low houses) stays in one mesh: a mesh of its own costs memory too.
  static constexpr float kSplitArea = 1000.0f;

  static void Build(GameObject& parent, const std::shared_ptr<CityNetwork>& net,
                    const CityWorldOptions& options = {});
};

}  // namespace parkade
