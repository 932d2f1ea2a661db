#pragma once
// LevelGenerator: makes parking level `number` (1 to 50) of a mode from a seed. Each mode has
// its own curve (docs/levels.md): the level's place in the mode sets how tight the place is,
// how many rows of parked cars stand between the car and it, whether the car backs in, and
// which props stand on the way. A layout is drawn, the planner finds the way for a shape that
// covers every car of the garage, and the level is kept only when the recorded path passes
// the check for each of the ten cars; otherwise the next draw is tried.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelDesc.h"

namespace parkade {

class LevelGenerator {
 public:
  static constexpr int kModes = 4;
  static constexpr int kLevels = 50;
  static constexpr int kAttempts = 24;

  struct Made {
    LevelDesc level;
    int attempts = 0;
    int expansions = 0;  // the planner's, for the kept draw
  };
  // A further test a level must pass to be kept (the game's own physics, say); it says why not.
  using Proof = std::function<bool(const LevelDesc&, std::string* why)>;
  // Draw `number` of a mode. Its place on the curve is its number; the tool then numbers a
  // mode's fifty by their measured difficulty.
  static std::optional<Made> Make(int mode, int number, std::uint64_t seed, std::string* why,
                                  const Proof& prove = {});
  static const char* ModeName(int mode);

  // Every mode's fifty draws, made side by side on `threads` threads (one when there is a
  // proof: the game is one per process), then numbered in each mode by their score. A draw with
  // nothing kept is missing from its mode. `report` hears of each draw as it is done.
  using Report = std::function<void(int mode, int draw, const std::optional<Made>&, double ms, const std::string& why)>;
  static std::vector<std::vector<LevelDesc>> MakeAll(std::uint64_t seed, int threads, const Proof& prove = {},
                                                      const Report& report = {});
};

}  // namespace parkade
