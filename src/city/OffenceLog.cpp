/*
 * Keeps the run's offences in the order they are recorded and turns an entry into the text shown
 * to the player, with coin values and names looked up by kind.
 */
#include "city/OffenceLog.h"

#include <cstdio>

namespace parkade {

void OffenceLog::Record(OffenceKind kind, float time, const glm::vec3& place) {
  entries_.push_back({kind, time, place});
}

int OffenceLog::Count(OffenceKind kind) const {
  int n = 0;
  for (const Offence& e : entries_) n += e.kind == kind;
  return n;
}

int OffenceLog::CoinsOf(OffenceKind kind) {
  switch (kind) {
    case OffenceKind::RedLight: return -35;
    case OffenceKind::Speeding: return -35;
    case OffenceKind::TrafficHit: return 0;
    case OffenceKind::GreenBonus: return 35;
  }
  return 0;
}

const char* OffenceLog::Name(OffenceKind kind) {
  switch (kind) {
    case OffenceKind::RedLight: return "Red light";
    case OffenceKind::Speeding: return "Speeding";
    case OffenceKind::TrafficHit: return "Traffic hit";
    case OffenceKind::GreenBonus: return "Green light";
  }
  return "";
}

std::string OffenceLog::Line(const Offence& e) {
  // Fractions are cut and negative times become 0: 67.9 s gives 67, shown as 01:07.
  const int whole = e.time > 0.0f ? static_cast<int>(e.time) : 0;
  char buf[96];
  const int coins = CoinsOf(e.kind);
  // A kind worth no coins gets the health text, so a new kind with 0 coins would print it too. The
  // + in the format writes the sign on gains.
  if (coins != 0)
    std::snprintf(buf, sizeof buf, "%02d:%02d  %s  %+d", whole / 60, whole % 60, Name(e.kind), coins);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d  %s  -10%% health", whole / 60, whole % 60, Name(e.kind));
  return buf;
}

}  // namespace parkade
