#pragma once
// CarBodyBuilder: lofts a car body from its CarShape. Cross-sections are taken at stations
// along the car (denser over the wheel arches, the pillars and the corners of the profile);
// each is a bevelled lower body with the glasshouse on top, and neighbouring sections are
// joined into one smooth surface. The result is in the car's frame: origin on the ground
// midway between the axles, +Z forward, +X right.
//
// Surface coordinates for skins: u runs around the body (0.5 along the roof's centre line,
// 0 and 1 under the sills), v along it (0 at the tail, 1 at the nose).
#include <vector>

#include <glm/glm.hpp>

#include "content/cars/CarShape.h"
#include "platform/render/Mesh.h"

namespace parkade {

struct CarBodyDims {
  glm::vec3 size{1.8f, 1.45f, 4.3f};  // width, height, length
  float clearance = 0.16f;
  float wheelbase = 2.6f;
  float wheelRadius = 0.31f;
  float wheelCentre = 0.3f;  // height of the axles
};

struct CarBodyMeshes {
  MeshRef body;    // painted: the loft, mirrors, spoiler
  MeshRef glass;   // windows
  MeshRef trim;    // dark plastic: bumpers, grille, rails, bed floor
  MeshRef plates;  // number plates
  // Where the lamps sit on the ends: height, half the width across them, and the z of each
  // end's face.
  float noseLampY = 0.6f, tailLampY = 0.7f;
  float noseHalfWidth = 0.8f, tailHalfWidth = 0.8f;
  float noseZ = 2.0f, tailZ = -2.0f;
  glm::vec3 spareWheel{0.0f};  // centre of the spare wheel (shape.spareWheel)
};

class CarBodyBuilder {
 public:
  CarBodyBuilder(const CarShape& shape, const CarBodyDims& dims);
  CarBodyMeshes Build() const;

  // The profile's height (m above the ground) at z (m, car frame).
  float TopAt(float z) const;
  // The belt line's height at z: the shoulder, never above the top.
  float BeltAt(float z) const;
  // Half the body width at z, after the plan-view taper.
  float HalfWidthAt(float z) const;
  // The underside at z: the floor, raised into an arch over each wheel.
  float BottomAt(float z) const;

 private:
  static constexpr int kRing = 9;  // points of half a cross-section, sill centre to roof centre
  struct Section {
    float z;
    glm::vec2 p[kRing];  // x >= 0, y
    float glassHeight;   // top - belt
  };
  Section SectionAt(float z) const;
  std::vector<float> Stations() const;
  bool SideGlassAt(float z) const;
  void AddExtras(CarBodyMeshes& out) const;

  CarShape shape_;
  CarBodyDims dims_;
  float zTail_, zNose_;  // the loft's ends, a little inside the bumpers
};

}  // namespace parkade
