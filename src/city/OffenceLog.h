#pragma once
// OffenceLog: what the city run did at the lights, the speed signs and in the traffic — each
// red light run, speeding fine, traffic hit and green-light bonus, with the run time and the
// place it happened. The completion and fail panels list it; the route map marks each entry.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

enum class OffenceKind { RedLight, Speeding, TrafficHit, GreenBonus };

struct Offence {
  OffenceKind kind = OffenceKind::RedLight;
  float time = 0.0f;        // seconds since the run began
  glm::vec3 place{0.0f};    // where the car was
};

class OffenceLog {
 public:
  void Record(OffenceKind kind, float time, const glm::vec3& place);
  void Clear() { entries_.clear(); }
  const std::vector<Offence>& entries() const { return entries_; }
  int Count(OffenceKind kind) const;

  // The coins an entry cost or paid (0 for a hit: it costs health instead).
  static int CoinsOf(OffenceKind kind);
  static const char* Name(OffenceKind kind);
  // "01:07  Red light  -35"
  static std::string Line(const Offence& entry);

 private:
  std::vector<Offence> entries_;
};

}  // namespace parkade
