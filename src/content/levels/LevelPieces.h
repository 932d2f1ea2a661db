#pragma once
// LevelPieces: the building blocks of parking level templates — sized meshes, the level
// palette (asphalt, paint, concrete, hazard stripes) and the solid and trigger boxes of
// obstacles. Meshes and materials are shared by every level that uses them.
//
// Every piece keeps its Transform unscaled (colliders are sized in their object's unscaled
// frame); sizes go into the meshes instead.
#include <string>

#include <glm/glm.hpp>

#include "content/cars/CarBodyBuilder.h"
#include "content/levels/LevelDesc.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace parkade {

class GameObject;

class LevelPieces {
 public:
  // Meshes of the given full size, centred on the origin (the cone and cylinder stand on it).
  static MeshRef Box(const glm::vec3& size);
  static MeshRef Cylinder(float diameter, float height);
  static MeshRef Cone(float baseDiameter, float topDiameter, float height);
  static MeshRef Plane(const glm::vec2& size, float tilesPerMetre);
  // Plane(size, tilesPerMetre) with the rectangle holeMin..holeMax (x, z; inside the plane)
  // left out, its texture laid as the plane lays it: the ground round a paved area, which
  // would otherwise be shaded again under all of it.
  static MeshRef PlaneAround(const glm::vec2& size, float tilesPerMetre, glm::vec2 holeMin, glm::vec2 holeMax);
  // A paved area of `size` centred on `at`, laid as squares of one texture repeat each (the
  // picture of one plane of that size): squares no shadow reaches are drawn without the
  // shadow lookup. Each square reaches kPavingOverlap under its neighbours, so no crack opens
  // where two meet.
  static GameObject* Paving(GameObject& parent, const std::string& name, const glm::vec2& size,
                            float tilesPerMetre, MaterialRef material, const glm::vec3& at);
  static constexpr float kPavingOverlap = 0.02f;

  // A plain painted material, shared by name.
  static MaterialRef Paint(const std::string& name, const glm::vec4& color, bool unlit = false);
  static MaterialRef Asphalt();
  static MaterialRef Concrete();
  static MaterialRef HazardStripes();  // yellow and black
  static MaterialRef KerbStripes();    // white and red
  static MaterialRef LinePaint();
  static MaterialRef Steel();

  static glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);
  static glm::quat Yaw(float degrees);

  // A child that only draws.
  static GameObject* Visual(GameObject& parent, const std::string& name, MeshRef mesh,
                            MaterialRef material, const glm::vec3& localPos,
                            const glm::vec3& localEuler = glm::vec3(0.0f));
  // A solid box collider / a trigger box on `obj`.
  static void Solid(GameObject& obj, const glm::vec3& size, const glm::vec3& center);
  static void Zone(GameObject& obj, const glm::vec3& size, const glm::vec3& center);

  // A parked car of one of several looks (`look` any number), lofted to fill `size`, with
  // wheels; its solid box is `size` standing on the object's origin. Alpha 0: a car park
  // colour picked by the look.
  static void CarBody(GameObject& obj, const glm::vec3& size, const glm::vec4& color, int look = 0);
  // An obstacle of the file, standing at its position, with its collider and tag.
  static GameObject* Obstacle(GameObject& parent, const ObstacleDesc& desc, int index);
  static glm::vec3 DefaultSize(const std::string& kind);

  // The place, as the parking levels and the custom course mark it: a translucent green floor
  // material, and the pulse of the marker's child "Floor" until the finish.
  static MaterialRef PlaceGlow(const std::string& name);
  static void PulseFloor(GameObject& marker, const std::string& clipName);
  // The green arrow that bobs over the place at `base` in `parent`; its paint and its clip
  // are named `prefix` + "ArrowPaint" and + "ArrowBob".
  static GameObject* PlaceArrow(GameObject& parent, const glm::vec3& base, const std::string& prefix);

 private:
  struct ParkedCarMeshes {
    CarBodyMeshes body;
    MeshRef lamps;
    float wheelRadius = 0.3f, wheelX = 0.8f, wheelZ = 1.3f;
  };
  static const ParkedCarMeshes& ParkedCar(const glm::vec3& size, int look);
};

}  // namespace parkade
