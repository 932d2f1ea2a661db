#pragma once
// ShadowMapMovers: which of the sun's casters move. A caster whose placement or mesh changed
// within the last kStillFrames frames is a mover: its shadow is drawn each frame over a copy
// of the still casters' map. One that has stood still that long counts as still again (a
// parked car that was bumped and came to rest) and goes back into that map. A caster seen for
// the first time counts as still: a level's set appears at once and is drawn once.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct DrawItem;
class Mesh;

class ShadowMapMovers {
 public:
  static constexpr long kStillFrames = 30;

  // One frame: splits `casters` into still ones and movers, each list in the order given.
  void Split(const std::vector<const DrawItem*>& casters, std::vector<const DrawItem*>& still,
             std::vector<const DrawItem*>& movers);
  // Forgets every caster (they count as new, so still, when next seen).
  void Forget() { seen_.clear(); }

 private:
  struct Seen {
    const Mesh* mesh = nullptr;
    std::uint64_t version = 0;
    glm::mat4 model{1.0f};
    long moved = -kStillFrames;  // the frame it last moved in
    long seen = 0;               // the frame it was last split in
  };
  std::unordered_map<const void*, Seen> seen_;
  long frame_ = 0;
};

}  // namespace parkade
