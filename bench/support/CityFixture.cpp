/*
 * Assembles a city scene on a bare engine and steps it at a fixed rate. Make installs the engine's
 * systems first, then creates the sun, the city, the car, the camera and the traffic, which is
 * wired to the car and camera made before it. PlaceCar moves car and camera together onto a lane
 * that it looks up through the traffic system's network, so it depends on the pointers Make fills
 * in. Run then advances the whole engine.
 */
#include "support/CityFixture.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "content/CarTemplates.h"
#include "content/city/CityChunkCulling.h"
#include "content/city/CityWorldBuilder.h"
#include "content/city/TrafficCarTemplates.h"
#include "platform/device/Device.h"
#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/Resources.h"
#include "platform/traffic/TrafficSystem.h"

namespace parkade {

std::unique_ptr<CityFixture> CityFixture::Make(bool windowed, std::string* why) {
  auto f = std::make_unique<CityFixture>();
  std::string error;
  if (windowed) {
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.vsync = false;
    f->window = Window::Open(wo, &error);
    // Returning here leaves the global input, device and render settings untouched, as they are
    // changed only further down.
    if (!f->window) {
      if (why) *why = error;
      return nullptr;
    }
    Input::Reset();
    Input::SetScreenSize(f->window->drawableSize());
  }
  PlatformOptions po;
  po.headless = !windowed;
  // The device system is not installed here; what the city's behaviours ask of the device
  // (a window someone looks at, or none) must still match the fixture.
  Device::BeginSession(!windowed);
  InstallPhysics(f->engine, po);
  InstallVehicle(f->engine, po);
  InstallUi(f->engine, po);
  InstallTraffic(f->engine, po);
  // When headless, the window passed here is still null.
  f->render = f->engine.AddSystem(std::make_unique<RenderSystem>(f->window));
  // The static's initialiser runs once per process, so making a second fixture does not register
  // the templates again.
  static const bool registered = [] {
    CarTemplates::RegisterAll();
    TrafficCarTemplates::RegisterAll();
    return true;
  }();
  (void)registered;
  // These settings are global, so they go back to defaults first; otherwise values left by earlier
  // code would carry over into this scene.
  RenderSettings::Current() = RenderSettings{};
  RenderSettings::Current().fogStart = 70.0f;
  RenderSettings::Current().fogEnd = 430.0f;
  RenderSettings::Current().fogSkippedNear = false;  // as the city's camera sets them
  RenderSettings::Current().plainFacetsTextured = true;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().set_eulerAngles({48.0f, -35.0f, 0.0f});
  sun->AddComponent<Light>()->keepStillShadows = false;  // as the city scene's sun
  // The builder and the traffic system get this same network, so lanes and streets agree.
  const auto net = CityNetwork::Shared();
  const auto t0 = std::chrono::steady_clock::now();
  GameObject* city = GameObject::Create("City");
  // PARKADE_CITY_SUNLESS=1: the walls facing away from the sun keep their shadow lookup (to compare).
  CityWorldBuilder::Build(*city, net, {.sun = std::getenv("PARKADE_CITY_SUNLESS") ? glm::vec3(0.0f) : sun->transform().forward()});
  f->buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // As the city scene does: every chunk's GL copy made at once.
  const auto t1 = std::chrono::steady_clock::now();
  f->render->Upload(*city);
  f->uploadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();

  f->car = Instantiate(Resources::Load(CarTemplates::Path(0)));
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  f->camera = cam->AddComponent<Camera>();
  f->camera->farClip = 450.0f;
  f->camera->nearClip = 0.1f;
  GameObject* traffic = GameObject::Create("Traffic");
  f->traffic = traffic->AddComponent<TrafficSystem>();
  f->traffic->network = net;
  f->traffic->templates = TrafficCarTemplates::Load();
  f->traffic->player = f->car;
  f->traffic->viewer = &cam->transform();
  f->traffic->seed = 5;
  GameObject::Find("City")->GetComponent<CityChunkCulling>()->movers = traffic;
  f->PlaceCar(net->graph().FindLane("n23-n33+0"), 60.0f);
  return f;
}

void CityFixture::PlaceCar(int lane, float s) {
  const LanePath& p = traffic->network->graph().lanes()[lane].path;
  const glm::vec2 at = p.PointAt(s), dir = p.DirectionAt(s);
  // Lane directions are (x, z) pairs, and yaw 0 faces +Z. A lane along +X has dir (1, 0), giving
  // atan2(1, 0), a quarter turn that swings +Z onto +X.
  const glm::quat yaw = glm::angleAxis(std::atan2(dir.x, dir.y), glm::vec3(0, 1, 0));
  car->transform().set_position({at.x, 0.05f, at.y});
  car->transform().set_rotation(yaw);
  if (auto* rb = car->GetComponent<Rigidbody>()) {
    // Clears leftover motion, so a car placed again mid-run does not carry its old speed onto the
    // new lane.
    rb->set_velocity(glm::vec3(0.0f));
    rb->set_angularVelocity(glm::vec3(0.0f));
  }
  // The driver's eye: left of the middle (the wheel is on the left), above the seat.
  Transform& cam = camera->transform();
  // For dir (0, 1), facing +Z, this gives (-1, 0), which is -X.
  const glm::vec2 left = -glm::vec2(dir.y, -dir.x);
  cam.set_position(glm::vec3(at.x, 1.22f, at.y) + glm::vec3(left.x, 0, left.y) * 0.36f + glm::vec3(dir.x, 0, dir.y) * 0.1f);
  // The pitch is applied before the yaw, tipping the view 4 degrees down whichever way the lane
  // runs.
  cam.set_rotation(yaw * glm::angleAxis(glm::radians(4.0f), glm::vec3(1, 0, 0)));
}

void CityFixture::Run(float seconds) {
  // The frame count is truncated: 0.5 s runs 30 frames, and anything under a sixtieth of a second
  // runs none.
  for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.RunFrame(1.0f / 60.0f);
}

}  // namespace parkade
