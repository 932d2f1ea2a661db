/*
 * Draws integers and floats from one process-wide Mersenne Twister, so each draw from either
 * overload moves on the sequence that later calls see.
 */
#include "platform/scene/Random.h"

namespace parkade {

std::mt19937& Random::generator() {
  static std::mt19937 gen(20261223u);
  return gen;
}

void Random::Seed(std::uint32_t seed) { generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(generator());
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace parkade
