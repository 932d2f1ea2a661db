#include "content/course/CourseShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace parkade {

namespace {

constexpr float kStep = 0.5f;  // metres between the points of a line

// A run of road: `length` metres turning `turnDeg` in all (0 straight, < 0 left).
struct Run {
  float length;
  float turnDeg;
};

glm::vec2 Heading(float yawDeg) {
  const float r = glm::radians(yawDeg);
  return {std::sin(r), std::cos(r)};
}

// Walks the runs from the origin, heading +Z.
void Trace(PieceShape& p, std::initializer_list<Run> runs) {
  glm::vec2 at(0.0f);
  float yaw = 0.0f;
  p.roadLine = {at};
  for (const Run& r : runs) {
    const int steps = std::max(1, static_cast<int>(std::ceil(r.length / kStep)));
    const float ds = r.length / static_cast<float>(steps);
    const float dyaw = r.turnDeg / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      // The chord of each step points along the mean heading, so an arc stays on its circle.
      at += Heading(yaw + dyaw * 0.5f) * ds;
      yaw += dyaw;
      p.roadLine.push_back(at);
    }
    p.length += r.length;
  }
  // Arcs end on whole degrees, so the next piece meets this one exactly.
  p.exitYaw = std::round(yaw * 1000.0f) / 1000.0f;
  p.exitPos = {at.x, 0.0f, at.y};
  p.driveLine = p.roadLine;
}

float Arc(float radius, float deg) { return radius * glm::radians(std::fabs(deg)); }

PieceShape Make(int number, std::string name, PieceShape::Feature feature, std::initializer_list<Run> runs) {
  PieceShape p;
  p.number = number;
  p.name = std::move(name);
  p.feature = feature;
  Trace(p, runs);
  return p;
}

// The slalom's line swings 0.8 m to the side away from each cone.
void SlalomLine(PieceShape& p) {
  p.driveLine.clear();
  for (const glm::vec2& q : p.roadLine) {
    const float z = q.y;
    const float x = z < 1.5f || z > 22.5f ? 0.0f : 0.8f * std::sin(glm::pi<float>() * (z - 1.5f) / 7.0f);
    p.driveLine.push_back({x, z});
  }
}

std::array<PieceShape, 12> BuildAll() {
  using F = PieceShape::Feature;
  std::array<PieceShape, 12> all;
  all[0] = Make(-1, "Start", F::Start, {{14.0f, 0.0f}});
  all[1] = Make(0, "Straight", F::None, {{12.0f, 0.0f}});
  all[2] = Make(1, "GentleLeft", F::None, {{Arc(16.0f, 45.0f), -45.0f}});
  all[3] = Make(2, "GentleRight", F::None, {{Arc(16.0f, 45.0f), 45.0f}});
  all[4] = Make(3, "SharpLeft", F::None, {{Arc(10.0f, 90.0f), -90.0f}});
  all[5] = Make(4, "SharpRight", F::None, {{Arc(10.0f, 90.0f), 90.0f}});
  all[6] = Make(5, "SBend", F::None, {{Arc(20.0f, 25.0f), -25.0f}, {Arc(20.0f, 25.0f), 25.0f}});
  all[7] = Make(6, "Ramp", F::Ramp, {{16.0f, 0.0f}});
  all[7].profile = {{0.0f, 0.0f}, {6.0f, 0.6f}, {10.0f, 0.6f}, {16.0f, 0.0f}};
  all[8] = Make(7, "NarrowGate", F::Gate, {{14.0f, 0.0f}});
  all[9] = Make(8, "ConeSlalom", F::Slalom, {{24.0f, 0.0f}});
  SlalomLine(all[9]);
  all[10] = Make(9, "ShortBridge", F::Bridge, {{16.0f, 0.0f}});
  all[10].profile = {{0.0f, 0.0f}, {4.0f, 0.5f}, {12.0f, 0.5f}, {16.0f, 0.0f}};
  all[11] = Make(10, "Finish", F::Finish, {{16.0f, 0.0f}});
  // The finish is driven into its target block, past the end of the place.
  all[11].driveLine = {{0.0f, 0.0f}, {0.0f, CourseShapes::kPlaceTo + CourseShapes::kTargetDepth}};
  return all;
}

}  // namespace

float PieceShape::HeightAt(float distance) const {
  if (profile.size() < 2) return 0.0f;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const glm::vec2 a = profile[i], b = profile[i + 1];
    if (distance <= b.x) {
      const float t = b.x > a.x ? std::clamp((distance - a.x) / (b.x - a.x), 0.0f, 1.0f) : 1.0f;
      return a.y + (b.y - a.y) * t;
    }
  }
  return profile.back().y;
}

const PieceShape& CourseShapes::Get(int number) {
  static const std::array<PieceShape, 12> all = BuildAll();
  return all[static_cast<std::size_t>(std::clamp(number, kStart, kFinish) + 1)];
}

}  // namespace parkade
