#pragma once
// Rng: the generator's random numbers — a fixed 64-bit mix, so the same seed draws the same
// numbers with every compiler and library.
#include <cstdint>

namespace parkade {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(static_cast<double>(Next() >> 11) * 0x1.0p-53);
  }
  int Int(int lo, int hi) {  // lo..hi inclusive
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

 private:
  std::uint64_t state_;
};

}  // namespace parkade
