#pragma once
// Random numbers from one seedable generator, so a run is repeatable for a given seed.
#include <cstdint>
#include <random>

namespace parkade {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  static float value();  // [0, 1]
  static std::mt19937& generator();
};

}  // namespace parkade
