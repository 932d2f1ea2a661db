#pragma once
// CityFurnitureBuilder: what stands on the pavements — a traffic light by each signalled
// approach (pole, housing, lenses; the lit lamps are objects of their own, red on top, yellow
// in the middle, green at the bottom, each with its own shape: a square, a diamond, a disc),
// speed limit signs, street lamps along the kerbs and trees along the avenues.
namespace parkade {

struct CityBuild;
struct CityWorldOptions;
class GameObject;

class CityFurnitureBuilder {
 public:
  static void Build(CityBuild& b, GameObject& lights, const CityWorldOptions& options);
};

}  // namespace parkade
