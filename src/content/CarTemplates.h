#pragma once
// CarTemplates: the ten cars of the garage, registered under "_PrefabCarModels\Car-1" ...
// "_PrefabCarModels\Car-10" (car index 0..9 is template number 1..10).
//
// Each car is built from a CarDesc. Its root is tagged "Player" and carries the Rigidbody and
// the VehicleController; its children, in this order (the game addresses them by position):
//   0 "Body"       the painted body lofted from the car's shape (a MeshRenderer with the car's
//                  shared body material), its "Glass", "Trim" and "Plates"
//   1 "Wheels"     four wheel objects, spun and steered by the controller, with tyre, rim
//                  (spokes of the design on the rim material) and the dark disc behind it
//   2 "Lights"     head, tail (brake) and reverse lamps, and "LeftIndicator" /
//                  "RightIndicator" (inactive)
//   3 "Colliders"  the body's boxes (one compound body with the root's Rigidbody)
//   4 "CarCamera"  the car-mounted view: an enabled Camera on an inactive object, shown when
//                  the game activates it
//   5 "RoofSign"   an attachment only the city shows (inactive)
// The car's origin is on the ground, midway between the axles; placed on a marker on the
// ground it stands on its wheels at once.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/cars/CarShape.h"
#include "platform/render/Material.h"

namespace parkade {

class GameObject;

struct CarDesc {
  enum class Drive { Front, Rear, All };

  std::string kind = "saloon";
  glm::vec3 size{1.78f, 1.45f, 4.3f};  // body width, height, length, m
  float mass = 1250.0f;                // kg
  float wheelbase = 2.6f;
  float track = 1.52f;
  float wheelRadius = 0.31f;
  float wheelWidth = 0.21f;
  float clearance = 0.16f;    // body floor above the ground
  float beltLine = 0.6f;      // height of the lower body above its floor
  float cabinLength = 0.5f;   // share of the body length
  float cabinShift = -0.05f;  // cabin centre along the body, share of the length (+ forward)
  float cabinWidth = 0.9f;    // share of the body width
  float centreOfMassHeight = 0.45f;
  float maxSteerDeg = 35.0f;
  float torque = 170.0f;      // N·m
  float launchAccel = 2.5f;  // m/s² when pulling away: how eager the car feels when parking
  float topSpeedKmh = 180.0f;
  std::vector<float> gearRatios{3.5f, 2.1f, 1.45f, 1.1f, 0.9f};
  float reverseRatio = 3.3f;
  float finalDrive = 3.9f;
  Drive drive = Drive::Front;
  glm::vec4 color{0.8f, 0.1f, 0.1f, 1.0f};
  glm::vec4 rimColor{0.75f, 0.75f, 0.78f, 1.0f};
  CarShape shape{};  // the body's outline; the colliders stay the boxes above
};

class CarTemplates {
 public:
  static constexpr int kCount = 10;

  static std::string Path(int index);  // "_PrefabCarModels\\Car-" + (index + 1)
  static const CarDesc& Desc(int index);
  static void RegisterAll();
  // Fills a template root (named "Car-N") with car `index`.
  static void Build(GameObject& root, int index);

  // Shared by every copy of car `index`: painting one paints the car the player then drives.
  // Named "Car-N Body" and "Car-N Rims".
  static MaterialRef BodyMaterial(int index);
  static MaterialRef RimMaterial(int index);

 private:
  static void AddGameComponents(GameObject& car, int index);
};

}  // namespace parkade
