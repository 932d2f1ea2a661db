#pragma once
// CarShape: the outline a car's body is lofted from. Lengths along the car are shares of its
// length from the tail (-0.5) to the nose (+0.5); heights are shares of its full height above
// the ground; widths are shares of its body width.
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct CarShape {
  // Side profile: the top of the body from the tail to the nose (bonnet, windscreen, roof,
  // rear window, boot), straight between the points. Where it rises above the belt line the
  // body carries a glasshouse; its steep parts are the windscreen and the rear window.
  std::vector<glm::vec2> top{{-0.5f, 0.5f}, {-0.3f, 0.56f}, {-0.2f, 1.0f}, {0.1f, 1.0f}, {0.25f, 0.56f}, {0.5f, 0.45f}};
  glm::vec2 belt{0.55f, 0.52f};    // the shoulder line at the tail and at the nose
  glm::vec2 sideGlass{-0.3f, 0.2f};  // where the side windows run
  std::vector<float> pillars;        // door pillars splitting the side windows
  // Plan view: the share of the width left at the tail and at the nose, and over what share
  // of the length the sides curve in towards each end.
  glm::vec2 endWidth{0.86f, 0.82f};
  glm::vec2 taper{0.1f, 0.14f};
  float roofWidth = 0.8f;  // the roof's width at its edges
  float bevel = 0.07f;     // m, rounding of the body's long edges
  // Extras that make a kind recognisable.
  bool roofRails = false;
  bool spoiler = false;
  bool bed = false;         // an open load bed behind the cab (its floor shows dark)
  bool spareWheel = false;  // a spare wheel on the tailgate
};

}  // namespace parkade
