#include "levelgen/FreeSpace.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {
constexpr int kDiscs = 6;
}

FreeSpace::FreeSpace(glm::vec2 lo, glm::vec2 hi, std::vector<Obb> solids)
    : lo_(lo), hi_(hi), solids_(std::move(solids)) {
  nx_ = static_cast<int>(std::ceil((hi.x - lo.x) / kCell)) + 1;
  nz_ = static_cast<int>(std::ceil((hi.y - lo.y) / kCell)) + 1;
  dist_.assign(static_cast<std::size_t>(nx_) * nz_, 0.0f);
  // Only solids near a cell can be nearest, so each solid writes its neighbourhood (up to the
  // distance any disc check asks about) and far cells keep the edge distance.
  constexpr float kReach = 4.0f;
  for (int iz = 0; iz < nz_; ++iz)
    for (int ix = 0; ix < nx_; ++ix) {
      const glm::vec2 p = lo + glm::vec2(ix, iz) * kCell;
      const float edge = std::min({p.x - lo.x, hi.x - p.x, p.y - lo.y, hi.y - p.y});
      dist_[static_cast<std::size_t>(iz) * nx_ + ix] = std::min(std::max(edge, 0.0f), kReach);
    }
  for (const Obb& s : solids_) {
    const float r = s.Radius() + kReach;
    const int x0 = std::max(0, static_cast<int>((s.centre.x - r - lo.x) / kCell));
    const int x1 = std::min(nx_ - 1, static_cast<int>((s.centre.x + r - lo.x) / kCell) + 1);
    const int z0 = std::max(0, static_cast<int>((s.centre.y - r - lo.y) / kCell));
    const int z1 = std::min(nz_ - 1, static_cast<int>((s.centre.y + r - lo.y) / kCell) + 1);
    for (int iz = z0; iz <= z1; ++iz)
      for (int ix = x0; ix <= x1; ++ix) {
        float& d = dist_[static_cast<std::size_t>(iz) * nx_ + ix];
        d = std::min(d, s.DistanceTo(lo + glm::vec2(ix, iz) * kCell));
      }
  }
}

float FreeSpace::Distance(glm::vec2 p) const {
  const float fx = (p.x - lo_.x) / kCell, fz = (p.y - lo_.y) / kCell;
  if (fx < 0.0f || fz < 0.0f || fx > nx_ - 1 || fz > nz_ - 1) return 0.0f;
  // The nearest cell, less half a cell's diagonal, never overstates the room.
  const int ix = static_cast<int>(fx + 0.5f), iz = static_cast<int>(fz + 0.5f);
  return dist_[static_cast<std::size_t>(iz) * nx_ + ix] - kCell * 0.71f;
}

bool FreeSpace::BodyFree(const CarFootprint& car, const Pose2& at, float margin) const {
  const float seg = car.length / kDiscs;
  const float r = std::sqrt((car.width * 0.5f + margin) * (car.width * 0.5f + margin) + seg * seg * 0.25f);
  const glm::vec2 f = at.forward();
  for (int i = 0; i < kDiscs; ++i) {
    const float along = -car.rear() + seg * (static_cast<float>(i) + 0.5f);
    if (Distance(at.pos + f * along) < r) return false;
  }
  // The ends: the discs reach past the body's sides but not past its bumpers' margin.
  return Distance(at.pos + f * (car.front() - 0.01f)) >= margin && Distance(at.pos - f * (car.rear() - 0.01f)) >= margin;
}

bool FreeSpace::ExactFree(const CarFootprint& car, const Pose2& at, float margin) const {
  const Obb body = BodyAt(car, at, margin);
  for (const Obb& s : solids_)
    if (body.Overlaps(s)) return false;
  const Obb floor{(lo_ + hi_) * 0.5f, (hi_ - lo_) * 0.5f, 0.0f};
  return floor.Contains(body);
}

}  // namespace parkade
