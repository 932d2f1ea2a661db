#pragma once
// CoursePiece: what a course piece knows about its own road, on the piece's root. The piece
// starts at its origin heading +Z; its exit connector (child 0) is where the next piece
// begins. In the piece's own x, z: `roadLine` runs down the middle of the road from the entry
// to the exit, and the piece reaches `halfWidth` either side of it, kerbs included;
// `driveLine` is the line a careful driver follows (round the cones of the slalom; on the
// finish it ends in the target block).
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace parkade {

class CoursePiece : public Component {
  PARKADE_COMPONENT(CoursePiece)
 public:
  int number = 0;  // 0..9 the pieces, 10 the finish, -1 the start
  std::vector<glm::vec2> roadLine;
  std::vector<glm::vec2> driveLine;
  float halfWidth = 4.0f;

  // The ground the piece covers: one quadrilateral per step of the road line, in world
  // x, z (counter-clockwise seen from above is not promised; each is convex).
  using Quad = std::array<glm::vec2, 4>;
  std::vector<Quad> Footprint() const;
};

}  // namespace parkade
