#include "levelgen/CarPark.h"

#include <algorithm>
#include <cmath>

#include "levelgen/CarFootprint.h"

namespace parkade {

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
// The way into the place ends with a straight this long before the body reaches the place, so
// the car is lined up when it goes in.
constexpr float kStraightIn = 2.0f;

struct Row {
  float z = 0.0f;    // the bays' centre line
  float yaw = 0.0f;  // 0: bays open towards -Z (their back at +Z); 180: the other way
};

// The shortest reach ahead of and behind the rear axle among the cars.
float LeastFront() {
  float f = 1e9f;
  for (const CarFootprint& c : CarFootprint::Garage()) f = std::min(f, c.front());
  return f;
}
float LeastRear() {
  float r = 1e9f;
  for (const CarFootprint& c : CarFootprint::Garage()) r = std::min(r, c.rear());
  return r;
}

}  // namespace

void CarPark::Kerbside(const CarParkDesc& s, float rowZ, float x0, float x1, Rng& rng, CarParkLayout& out) {
  const float width = 1.96f + 2.0f * s.clearance, L = s.slotLength;
  const int slots = std::max(3, static_cast<int>((x1 - x0) / L));
  const float first = (x0 + x1) * 0.5f - L * (static_cast<float>(slots) - 1.0f) * 0.5f;
  const int target = rng.Int(1, slots - 2);
  const float z = rowZ - 0.3f;  // the slots' middle, clear of the kerb at the wall
  for (int i = 0; i < slots; ++i) {
    const float x = first + L * static_cast<float>(i);
    if (i == target) {
      // Backed into going -X: the place's back is at its -X end.
      out.finish.pose.pos = {x, s.y, z};
      out.finish.pose.yaw = -90.0f;
      out.finish.size = {width, L};
      continue;
    }
    if (std::abs(i - target) > 1 && !rng.Chance(s.fill)) continue;
    ObstacleDesc car = ParkedCar(rng, {x + rng.Uniform(-0.6f, 0.6f), s.y, 0.0f}, rng.Chance(0.5f) ? 90.0f : -90.0f);
    car.pos.z = z + (width - car.size.x) * 0.5f - 0.1f;  // close to the kerb
    out.obstacles.push_back(car);
  }
  out.obstacles.push_back(Thing("barrier", {(x0 + x1) * 0.5f, s.y, rowZ + width * 0.5f + 0.05f},
                                {L * static_cast<float>(slots) + 2.0f, 0.3f, 0.3f}));
  out.obstacles.push_back(Thing("wall", {(x0 + x1) * 0.5f, s.y, rowZ + (width + 0.6f) * 0.5f + 0.3f},
                                {x1 - x0 + 2.0f * s.endLane - 1.0f, 1.2f, 0.3f}));
  // Beside the place, lined up with it, the rear axle where the rear bumper is a metre short
  // of the block at the back; then straight back to it.
  const glm::vec2 centre(out.finish.pose.pos.x, z);
  const glm::vec2 axis(-1.0f, 0.0f);
  const glm::vec2 backLine = centre + axis * (L * 0.5f);
  const CarFootprint env = CarFootprint::Envelope();
  out.approach = {backLine - axis * (0.35f + 1.2f + 1.0f + env.rear()), WrapAngle(90.0f * kDeg)};
  out.end = backLine - axis * (0.35f + LeastRear());
  out.reverse = true;
}

ObstacleDesc CarPark::Thing(const char* kind, glm::vec3 pos, glm::vec3 size, float yaw) {
  ObstacleDesc o;
  o.kind = kind;
  o.pos = pos;
  o.size = size;
  o.yaw = yaw;
  return o;
}

glm::vec4 CarPark::ParkedColour(Rng& rng) {
  static const unsigned palette[] = {0xC0392B, 0x2E86C1, 0x7F8C8D, 0x27AE60, 0xF1C40F, 0x8E44AD, 0xECF0F1,
                                     0x1C2833, 0xD35400, 0x16A085, 0x5D6D7E, 0xA93226, 0x1F618D, 0xB7950B};
  const unsigned c = palette[rng.Int(0, static_cast<int>(std::size(palette)) - 1)];
  return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, 1.0f};
}

ObstacleDesc CarPark::ParkedCar(Rng& rng, glm::vec3 pos, float yaw, float maxWidth) {
  // Small, family, tall and long cars.
  static const glm::vec3 looks[] = {{1.7f, 1.45f, 3.9f}, {1.8f, 1.45f, 4.4f}, {1.9f, 1.7f, 4.7f},
                                    {1.96f, 2.0f, 5.0f}, {1.82f, 1.38f, 4.6f}, {1.6f, 1.55f, 3.4f}};
  glm::vec3 size = looks[rng.Int(0, 5)];
  size.x = std::min(size.x, maxWidth);
  ObstacleDesc o = Thing("car", pos, size, yaw);
  o.color = ParkedColour(rng);
  return o;
}

CarParkLayout CarPark::Build(const CarParkDesc& s, Rng& rng) {
  CarParkLayout out;
  const float pitch = 1.96f + 2.0f * s.clearance;
  const float L = s.bayLength;
  // Rows from the far wall down.
  std::vector<Row> rows;
  float z = s.hi.y;
  for (int r = 0; r < s.rows; ++r) {
    const bool opensDown = r % 2 == 0;  // row 0 opens down, row 1 up (back to back with row 2)...
    const float depth = r == 0 && s.kerbside ? pitch + 0.6f : L;
    rows.push_back({z - depth * 0.5f, opensDown ? 0.0f : 180.0f});
    z -= depth;
    if (opensDown) z -= s.aisle;
  }
  out.openBelow = z;

  const float x0 = s.lo.x + s.endLane, x1 = s.hi.x - s.endLane;
  const int bays = std::max(3, static_cast<int>((x1 - x0) / pitch));
  const float first = (x0 + x1) * 0.5f - pitch * (static_cast<float>(bays) - 1.0f) * 0.5f;
  const int targetRow = s.kerbside ? -1 : std::clamp(s.targetRow, 0, s.rows - 1);
  const int targetBay = rng.Int(1, bays - 2);

  if (s.kerbside) Kerbside(s, rows[0].z, x0, x1, rng, out);
  for (int r = s.kerbside ? 1 : 0; r < s.rows; ++r) {
    const Row& row = rows[static_cast<std::size_t>(r)];
    const float into = row.yaw == 0.0f ? 1.0f : -1.0f;  // +1: the back is at +Z
    const float back = row.z + into * L * 0.5f;
    for (int b = 0; b < bays; ++b) {
      const float x = first + pitch * static_cast<float>(b);
      if (r == targetRow && b == targetBay) {
        out.finish.pose.pos = {x, s.y, row.z};
        out.finish.pose.yaw = row.yaw;
        out.finish.size = {pitch, L};
        continue;
      }
      const bool beside = r == targetRow && std::abs(b - targetBay) == 1;
      if (!beside && !rng.Chance(s.fill)) {
        if (rng.Chance(0.3f)) out.obstacles.push_back(Thing("cone", {x, s.y, row.z + into * 1.0f}, glm::vec3(0.0f)));
        continue;
      }
      const float carYaw = rng.Chance(0.5f) ? row.yaw : row.yaw + 180.0f;
      ObstacleDesc car = ParkedCar(rng, {x, s.y, 0.0f}, carYaw > 180.0f ? carYaw - 360.0f : carYaw);
      car.pos.z = back - into * (0.5f + car.size.z * 0.5f);
      // Beside a tight place the neighbours stand right on its lines.
      if (beside && s.tightNeighbours) car.pos.x = out.finish.pose.pos.x + (b > targetBay ? 1.0f : -1.0f) * (pitch + car.size.x) * 0.5f;
      out.obstacles.push_back(car);
    }
    // Behind the row: the far wall, or a kerb between back-to-back rows (drawn once per pair).
    const float span = pitch * static_cast<float>(bays) + 1.0f;
    if (r == 0) {
      out.obstacles.push_back(Thing("wall", {(x0 + x1) * 0.5f, s.y, back + 0.3f}, {span + 2.0f * s.endLane - 1.0f, 1.2f, 0.3f}));
    } else if (r % 2 == 1) {
      out.obstacles.push_back(Thing("barrier", {(x0 + x1) * 0.5f, s.y, back - 0.05f}, {span, 0.5f, 0.4f}));
    }
    if (s.pillars) {
      for (int b = 0; b <= bays; b += 2) {
        const int line = b;  // the line on the left of bay b
        if (r == targetRow && (line == targetBay || line == targetBay + 1 || line == targetBay - 1 || line == targetBay + 2))
          continue;
        const float x = first + pitch * (static_cast<float>(line) - 0.5f);
        out.obstacles.push_back(Thing("pillar", {x, s.y, back - into * 0.35f}, {0.5f, 3.0f, 0.5f}));
      }
    }
  }
  // Cones along the side walls of the end lanes.
  for (int i = 0; i < s.cones; ++i) {
    const float x = i % 2 ? s.lo.x + 0.5f : s.hi.x - 0.5f;
    out.obstacles.push_back(Thing("cone", {x, s.y, rng.Uniform(out.openBelow + 2.0f, s.hi.y - 2.0f)}, glm::vec3(0.0f)));
  }

  if (s.kerbside) return out;
  // The way in: lined up with the place, its leading end just over the place's mouth.
  const FinishDesc& f = out.finish;
  const glm::vec2 axis(std::sin(f.pose.yaw * kDeg), std::cos(f.pose.yaw * kDeg));
  const glm::vec2 centre(f.pose.pos.x, f.pose.pos.z);
  const glm::vec2 mouth = centre - axis * (L * 0.5f), backLine = centre + axis * (L * 0.5f);
  const CarFootprint env = CarFootprint::Envelope();
  out.reverse = s.reverseIn;
  if (!s.reverseIn) {
    out.approach = {mouth - axis * (0.3f + kStraightIn + env.front()), f.pose.yaw * kDeg};
    out.end = backLine - axis * (0.35f + LeastFront());
  } else {
    out.approach = {mouth - axis * (0.3f + kStraightIn + env.rear()), WrapAngle((f.pose.yaw + 180.0f) * kDeg)};
    out.end = backLine - axis * (0.35f + LeastRear());
  }
  return out;
}

}  // namespace parkade
