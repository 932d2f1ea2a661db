#pragma once
// LevelLimits: the largest level a file may describe (docs/levels.md lists the same bounds),
// and a start the car can drive from. A level outside them is refused before anything is
// built: a gate 10^8 m wide would have its builder allocate until the memory runs out.
#include "content/levels/LevelDesc.h"

namespace parkade {

class LevelLimits {
 public:
  static constexpr float kMaxCoordinate = 500.0f;  // m from the level's origin, any axis
  static constexpr float kMaxYaw = 360.0f;         // degrees either way
  static constexpr float kMaxPadSize = 200.0f;     // m, each side of the paved pad
  static constexpr float kMaxObstacleSize = 200.0f;
  static constexpr float kMaxPropWidth = 50.0f;
  static constexpr float kMaxPropSize = 50.0f;     // a prop's `size`, each component
  static constexpr float kMaxSpikeDepth = 5.0f;    // a spike strip's `size` along z
  static constexpr float kMaxLiftHeight = 20.0f;
  static constexpr float kMaxTime = 60.0f;         // s, a prop's `time`
  static constexpr float kMaxMove = 200.0f;        // m, the length of a prop's `move`
  static constexpr float kMaxZoneSize = 200.0f;
  static constexpr std::size_t kMaxObstacles = 2000;
  static constexpr std::size_t kMaxProps = 200;
  static constexpr std::size_t kMaxSolutionPoints = 1000;
  static constexpr std::size_t kMaxTitleBytes = 200;
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  // Throws LevelFileError naming desc.file and the field.
  static void Check(const LevelDesc& desc);

 private:
  static void CheckSizes(const LevelDesc& desc);
  static void CheckStart(const LevelDesc& desc);
};

}  // namespace parkade
