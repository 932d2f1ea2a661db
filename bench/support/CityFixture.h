#pragma once
// A city scene for the benchmarks and the screenshots: the whole map built by the city
// builder, 40 traffic cars, the first garage car standing on a lane of Market Avenue with the
// camera in its driver's seat, the sun. Windowed (1280x720, needs a display) or headless.
#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"

namespace parkade {

class Camera;
class GameObject;
class RenderSystem;
class TrafficSystem;
class Window;

struct CityFixture {
  Engine engine;
  std::shared_ptr<Window> window;
  RenderSystem* render = nullptr;
  TrafficSystem* traffic = nullptr;
  GameObject* car = nullptr;
  Camera* camera = nullptr;
  double buildSeconds = 0.0;
  double uploadSeconds = 0.0;  // of the city's chunks to GL (windowed)

  // Returns null (with `why`) when a window was asked for and none could be opened.
  static std::unique_ptr<CityFixture> Make(bool windowed, std::string* why = nullptr);
  // Puts the car (and its driver's camera) on `lane` at `s`, at rest.
  void PlaceCar(int lane, float s);
  void Run(float seconds);
};

}  // namespace parkade
