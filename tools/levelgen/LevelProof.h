#pragma once
// LevelProof: drives a level the way the game does — the level file loaded by the game, the
// car of the garage on its marker, the autopilot on the recorded path through the real
// controls and physics — and reports whether the car parked, how long it took and how many
// touches it counted. One run at a time: the game is one per process.
#include <string>

#include "content/levels/LevelDesc.h"

namespace parkade {

class LevelProof {
 public:
  struct Run {
    bool parked = false;
    double seconds = 0.0;  // simulated, from the landing of the intro
    int hits = 0;
    glm::vec3 stoppedAt{0.0f};
    glm::vec3 firstTouchAt{0.0f};
    bool clean() const { return parked && hits == 0; }
  };
  static constexpr double kLimitSeconds = 240.0;

  // Level `number` of mode `mode` (0..3) from the shipped files, with car 0..9.
  static Run Shipped(int mode, int number, int car);
  // A level not yet written to the assets: it is written to a scratch folder the game reads
  // for this run.
  static Run Draft(const LevelDesc& level, int car);
};

}  // namespace parkade
