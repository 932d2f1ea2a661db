/*
 * Builds a small car park out of boxes, cylinders and planes, and lets the keyboard drive a car
 * into a marked bay. Build creates the objects and hands the car, camera, target and confetti to a
 * DemoScene component. From then on Update moves the car and checks whether it is parked, and
 * LateUpdate draws the camera after it. The car is moved directly through its transform, and the
 * obstacles have renderers but no colliders.
 */
#include "content/DemoScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace parkade {

namespace {

constexpr float kBayWidth = 2.8f, kBayLength = 5.4f;

// A null parent makes a root object. With a parent, position and scale are relative to it, which
// is how the car's parts move with the car.
GameObject* Solid(Scene& s, GameObject* parent, const char* name, const MeshRef& mesh,
                  const MaterialRef& material, glm::vec3 position, glm::vec3 scale) {
  GameObject* g = parent ? GameObject::Create(name, parent) : s.Create(name);
  g->transform().set_localPosition(position);
  g->transform().set_localScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  return g;
}

void BuildGround(Scene& s) {
  auto asphalt = Material::Create("Asphalt", glm::vec4(1.0f), TextureLibrary::Asphalt());
  asphalt->glossiness = 0.05f;
  auto grass = Material::Create("Grass", glm::vec4(1.0f), TextureLibrary::Grass());
  grass->glossiness = 0.0f;
  // The grass lies 0.02 below the asphalt, because two planes at the same height would flicker
  // where they overlap.
  GameObject* g = Solid(s, nullptr, "Grass", Mesh::Plane(60.0f), grass, {0, -0.02f, 0}, {400, 1, 400});
  g->GetComponent<MeshRenderer>()->castShadows = false;
  g = Solid(s, nullptr, "Ground", Mesh::Plane(12.0f), asphalt, {0, 0, 0}, {60, 1, 60});
  g->GetComponent<MeshRenderer>()->castShadows = false;
}

GameObject* BuildBays(Scene& s) {
  auto lines = Material::Create("Markings", glm::vec4(1.0f), TextureLibrary::Markings());
  lines->transparent = true;
  auto goal = Material::Create("Target", glm::vec4(0x3D / 255.0f, 0xDC / 255.0f, 0x84 / 255.0f, 0.45f));
  goal->transparent = true;
  goal->unlit = true;
  const MeshRef plane = Mesh::Plane();
  GameObject* targetBay = nullptr;
  for (int i = 0; i < 8; ++i) {
    // Bay centres run from x = -11.2 to 8.4 in steps of one bay width; bay 5 is at -11.2 + 14 =
    // 2.8. The height of 0.01 lifts the markings off the asphalt.
    const glm::vec3 at(-11.2f + kBayWidth * static_cast<float>(i), 0.01f, 10.0f);
    GameObject* bay = Solid(s, nullptr, "Bay", plane, lines, at, {kBayWidth, 1, kBayLength});
    bay->GetComponent<MeshRenderer>()->castShadows = false;
    if (i == 5) {
      // The target lies another 0.005 higher, above the markings, and is 0.3 smaller each way, so
      // a border of 0.15 is left on every side for the lines to show.
      targetBay = Solid(s, nullptr, "Target", plane, goal, at + glm::vec3(0, 0.005f, 0),
                        {kBayWidth - 0.3f, 1, kBayLength - 0.3f});
      targetBay->GetComponent<MeshRenderer>()->castShadows = false;
    }
  }
  return targetBay;
}

void BuildObstacles(Scene& s) {
  const MeshRef box = Mesh::Box(), cylinder = Mesh::Cylinder(16);
  const glm::vec4 colours[3] = {{0.85f, 0.85f, 0.85f, 1}, {0.75f, 0.22f, 0.17f, 1}, {0.3f, 0.45f, 0.65f, 1}};
  for (int i = 0; i < 8; ++i) {
    if (i == 5) continue;  // the target place stays free
    auto m = Material::Create("Parked", colours[i % 3]);
    // The spacing repeats that of BuildBays, and so does the skipped index 5; change them in both
    // places. A height of 0.75 is half of 1.5, which rests the box on the ground.
    Solid(s, nullptr, "ParkedCar", box, m, {-11.2f + kBayWidth * static_cast<float>(i), 0.75f, 10.5f}, {1.8f, 1.5f, 4.2f});
  }
  auto cone = Material::Create("Cone", glm::vec4(1.0f, 0.45f, 0.05f, 1.0f));
  for (int i = 0; i < 6; ++i)
    Solid(s, nullptr, "Cone", cylinder, cone, {-6.0f + 2.4f * static_cast<float>(i), 0.4f, 2.0f}, {0.4f, 0.8f, 0.4f});
  auto kerbA = Material::Create("KerbLight", glm::vec4(0xD9 / 255.0f, 0xD9 / 255.0f, 0xD9 / 255.0f, 1));
  auto kerbB = Material::Create("KerbRed", glm::vec4(0xC0 / 255.0f, 0x39 / 255.0f, 0x2B / 255.0f, 1));
  // The step equals the kerb length of 2.5, so the 24 pieces join without gaps, from x = -30.25 to
  // 29.75, in alternating colours.
  for (int i = 0; i < 24; ++i)
    Solid(s, nullptr, "Kerb", box, i % 2 ? kerbB : kerbA, {-29.0f + 2.5f * static_cast<float>(i), 0.1f, 13.4f}, {2.5f, 0.2f, 0.4f});
}

GameObject* BuildCar(Scene& s) {
  GameObject* car = s.Create("Car");
  car->transform().set_localPosition({0, 0, -6});
  auto body = Material::Create("Body", glm::vec4(1.0f), TextureLibrary::BodyFinish(13));
  body->glossiness = 0.7f;
  auto glass = Material::Create("Glass", glm::vec4(0.15f, 0.2f, 0.25f, 1.0f));
  glass->glossiness = 0.9f;
  auto rim = Material::Create("Rim", glm::vec4(1.0f), TextureLibrary::Rim(2));
  const MeshRef box = Mesh::Box(), wheel = Mesh::Cylinder(20);
  Solid(s, car, "Body", box, body, {0, 0.65f, 0}, {1.8f, 0.7f, 4.2f});
  Solid(s, car, "Cabin", box, glass, {0, 1.25f, -0.3f}, {1.6f, 0.55f, 2.2f});
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the side and i < 2 the front axle: wheel 0 is at (-0.85, 1.35) and wheel 3 at
    // (0.85, -1.35).
    const float x = i % 2 ? 0.85f : -0.85f, z = i < 2 ? 1.35f : -1.35f;
    GameObject* w = Solid(s, car, "Wheel", wheel, rim, {x, 0.35f, z}, {0.7f, 0.3f, 0.7f});
    // The cylinder stands upright by default, so a quarter turn about z lays its axis across the
    // car. Its y scale of 0.3 then becomes the tyre width.
    w->transform().set_localEulerAngles({0, 0, 90});
  }
  return car;
}

}  // namespace

void DemoScene::Build(Scene& s) {
  BuildGround(s);
  GameObject* targetBay = BuildBays(s);
  BuildObstacles(s);
  GameObject* car = BuildCar(s);

  GameObject* sun = s.Create("Sun");
  sun->transform().set_localEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  GameObject* cam = s.Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>();
  // This is the place LateUpdate aims for while the car is unturned, so the camera does not swing
  // at the start.
  cam->transform().set_position(car->transform().position() + glm::vec3(0, 4.0f, -8.0f));
  cam->transform().LookAt(car->transform().position() + glm::vec3(0, 0.8f, 0));

  GameObject* fx = s.Create("Confetti");
  fx->transform().set_localPosition(targetBay->transform().localPosition());
  auto* confetti = fx->AddComponent<ParticleEffect>();

  auto* demo = s.Create("Demo")->AddComponent<DemoScene>();
  demo->car = car;
  demo->cameraRig = cam;
  demo->target = targetBay;
  demo->confetti = confetti;
}

void DemoScene::Update() {
  Drive(Time::deltaTime());
  if (Input::GetKeyDown(Key::Space) && confetti) confetti->Play();
  if (!car || !target) return;
  const glm::vec3 d = car->transform().position() - target->transform().position();
  // The bays are not rotated, so x is the error across the bay and z the error along it. The car
  // must also be nearly still, so driving through the bay does not count.
  const bool inside = std::fabs(d.x) < 0.6f && std::fabs(d.z) < 0.8f && std::fabs(speed) < 0.5f;
  // Plays only on the frame the car becomes parked. Leaving the bay clears parked_, so parking
  // again plays it again.
  if (inside && !parked_ && confetti) confetti->Play();
  parked_ = inside;
}

void DemoScene::Drive(float dt) {
  if (!car) return;
  const bool up = Input::GetKey(Key::Up) || Input::GetKey(Key::W);
  const bool down = Input::GetKey(Key::Down) || Input::GetKey(Key::S);
  const bool left = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
  const bool right = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
  const float pedal = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
  speed += pedal * 6.0f * dt;
  // The max keeps a long frame from turning the speed round: above dt = 0.67 the factor would be
  // negative. With the pedal held, the gain of 6 and the loss of 1.5 times the speed balance near
  // 4.
  speed *= std::max(0.0f, 1.0f - 1.5f * dt);  // rolling resistance
  speed = std::clamp(speed, -4.0f, 10.0f);
  // Opposite keys cancel out. The turn rate below grows with speed up to 40 degrees a second at
  // speed 3: at 1.5 it is 20, and at rest it is 0.
  const float steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  Transform& t = car->transform();
  // Turning needs rolling; reversing turns the nose the other way, as a real car does.
  t.Rotate({0.0f, steer * 40.0f * dt * std::clamp(speed / 3.0f, -1.0f, 1.0f), 0.0f});
  // The move comes after the turn, so it follows this frame's heading.
  t.set_position(t.position() + t.forward() * speed * dt);
}

void DemoScene::LateUpdate() {
  if (!car || !cameraRig) return;
  const Transform& c = car->transform();
  Transform& cam = cameraRig->transform();
  const glm::vec3 want = c.position() - c.forward() * 8.0f + glm::vec3(0, 4.0f, 0);
  // The exponential makes the chase independent of frame rate. One frame of 1/30 s covers about
  // 12.5% of the gap, the same as two frames of 1/60 s at about 6.4% each.
  const float k = 1.0f - std::exp(-4.0f * Time::deltaTime());
  cam.set_position(glm::mix(cam.position(), want, k));
  cam.LookAt(c.position() + glm::vec3(0, 0.8f, 0));
}

}  // namespace parkade
