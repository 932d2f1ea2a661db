/*
 * Works out which chunks can be seen by walking rays over a ground grid of building heights.
 * AddBuilding fills the grid and raises `tallest_`, so every building must be added before See is
 * asked about it. See only reads that state: it clears the caller's list, then sets chunks through
 * Mark as its rays find something tall enough. Grid and chunks share one origin but have different
 * cell sizes, hence the two index functions.
 */
#include "content/city/CitySightlines.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {

constexpr float kHalfMetres = 2.0f;
// Above the roofs nothing hides anything: from there every chunk in reach shows.
constexpr float kHighEye = 30.0f;

// Rounds down to half a metre and stops at 127.5 m, the most a byte holds.
std::uint8_t HalfMetres(float h) { return static_cast<std::uint8_t>(std::clamp(h * kHalfMetres, 0.0f, 255.0f)); }

}  // namespace

// Rounds the cell count up so the grid covers all chunks: 7 chunks of 150 m with 4 m cells give
// 263. `cells_` must stay declared before `walls_` and `tops_`, which are sized from it.
CitySightlines::CitySightlines(glm::vec2 origin, float chunk, glm::ivec2 count, float cell)
    : origin_(origin), chunk_(chunk), cell_(cell), count_(count),
      cells_(glm::ivec2(glm::ceil(glm::vec2(count) * chunk / cell))),
      walls_(static_cast<std::size_t>(cells_.x * cells_.y), 0),
      tops_(static_cast<std::size_t>(cells_.x * cells_.y), 0) {}

int CitySightlines::CellAt(glm::vec2 p) const {
  const glm::vec2 c = (p - origin_) / cell_;
  // Tested before the cast, which cuts towards zero and would put -0.3 into cell 0.
  if (c.x < 0.0f || c.y < 0.0f) return -1;
  const int x = static_cast<int>(c.x), z = static_cast<int>(c.y);
  return x < cells_.x && z < cells_.y ? x + z * cells_.x : -1;
}

int CitySightlines::ChunkIndex(glm::vec2 p) const {
  const glm::vec2 c = (p - origin_) / chunk_;
  if (c.x < 0.0f || c.y < 0.0f) return -1;
  const int x = static_cast<int>(c.x), z = static_cast<int>(c.y);
  return x < count_.x && z < count_.y ? x + z * count_.x : -1;
}

void CitySightlines::AddBuilding(glm::vec2 centre, glm::vec2 size, float yaw, float wallTop, float top) {
  const glm::vec2 across(std::cos(yaw), -std::sin(yaw)), along(std::sin(yaw), std::cos(yaw));
  const glm::vec2 half = 0.5f * size;
  // Half the diagonal plus a cell covers the rectangle at any yaw. The range is then clamped, so a
  // building wholly off the grid changes nothing.
  const float radius = glm::length(half) + cell_;
  const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor((centre - radius - origin_) / cell_)), glm::ivec2(0));
  const glm::ivec2 hi = glm::min(glm::ivec2(glm::floor((centre + radius - origin_) / cell_)), cells_ - 1);
  auto local = [&](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    return glm::abs(glm::vec2(glm::dot(d, across), glm::dot(d, along)));
  };
  for (int z = lo.y; z <= hi.y; ++z)
    for (int x = lo.x; x <= hi.x; ++x) {
      const glm::vec2 c0 = origin_ + glm::vec2(x, z) * cell_;
      bool filled = true;
      // The rectangle is convex, so four corners inside mean the whole cell is. A cell filled only
      // by two buildings together does not count as wall.
      for (glm::vec2 corner : {c0, c0 + glm::vec2(cell_, 0), c0 + glm::vec2(0, cell_), c0 + glm::vec2(cell_)}) {
        const glm::vec2 l = local(corner);
        filled = filled && l.x <= half.x && l.y <= half.y;
      }
      // Touching: the cell's centre within the rectangle grown by the cell's half diagonal.
      const glm::vec2 l = local(c0 + 0.5f * cell_);
      const bool touched = l.x <= half.x + 0.71f * cell_ && l.y <= half.y + 0.71f * cell_;
      const std::size_t i = static_cast<std::size_t>(x + z * cells_.x);
      if (filled) walls_[i] = std::max(walls_[i], HalfMetres(wallTop));
      // The extra half metre makes up for rounding down: 10.3 is stored as 10.5, not 10.
      if (touched) tops_[i] = std::max(tops_[i], HalfMetres(top + 0.5f));
      if (touched) tallest_ = std::max(tallest_, tops_[i] / kHalfMetres);
    }
}

void CitySightlines::Mark(glm::vec2 p, std::vector<char>& visible) const {
  // Pieces near a chunk's edge may belong to the chunk beyond it.
  const float m = cell_;
  for (glm::vec2 o : {glm::vec2(0), glm::vec2(-m, 0), glm::vec2(m, 0), glm::vec2(0, -m), glm::vec2(0, m)})
    if (const int i = ChunkIndex(p + o); i >= 0) visible[static_cast<std::size_t>(i)] = 1;
}

void CitySightlines::See(const View& v, std::vector<char>& visible) const {
  visible.assign(static_cast<std::size_t>(count_.x * count_.y), 0);
  const glm::vec2 eye(v.eye.x, v.eye.z);
  // Sets every chunk, whatever the view's direction or reach.
  if (v.eye.y > kHighEye) {
    std::fill(visible.begin(), visible.end(), 1);
    return;
  }
  // The chunks round the eye always show (what overhangs, what stands right beside it).
  for (int dz = -1; dz <= 1; ++dz)
    for (int dx = -1; dx <= 1; ++dx) Mark(eye + glm::vec2(dx, dz) * chunk_, visible);
  const float tallest = tallest_;
  const bool all = glm::length(v.forward) < 1e-3f || v.halfAngle >= 3.14159f;
  const float centre = all ? 0.0f : std::atan2(v.forward.y, v.forward.x);
  const float half = all ? 3.1415927f : v.halfAngle;
  // Rays close enough that none passes a cell-wide gap at the far end of the reach.
  const float step = std::min(0.005f, 0.7f * cell_ / std::max(v.reach, 1.0f));
  // One more ray than steps, so both edges of the view get one; all round at 0.005 that is 1258.
  // The half angle must be above zero, because a lone ray would divide by `rays - 1`.
  const int rays = static_cast<int>(std::ceil(2.0f * half / step)) + 1;
  // Steps shorter than a cell; the slack is a little over a cell's half diagonal (3 m against 2.83
  // for 4 m cells).
  const float stride = 0.7f * cell_, slack = 0.75f * cell_;
  for (int r = 0; r < rays; ++r) {
    const float a = centre - half + 2.0f * half * static_cast<float>(r) / static_cast<float>(rays - 1);
    const glm::vec2 dir(std::cos(a), std::sin(a));
    float steepest = -1e9f;  // the slope of the highest wall passed, seen from the eye
    for (float d = 0.5f * stride; d < v.reach; d += stride) {
      const glm::vec2 p = eye + dir * d;
      const int c = CellAt(p);
      if (c < 0) {
        if (ChunkIndex(p) < 0) break;
        continue;
      }
      // Kept above zero, as the first steps are shorter than the slack.
      const float near = std::max(d - slack, 0.05f);
      if (steepest >= (tallest - v.eye.y) / near) break;  // nothing further can rise above it
      // An empty cell still counts as kDetailHeight tall, so open street shows until a wall rises
      // above that.
      const float top = std::max(tops_[static_cast<std::size_t>(c)] / kHalfMetres, kDetailHeight);
      // Seen from 1.5 m, a 10 m wall at 21 m sets a slope of 8.5 / 24 = 0.35. At 40.6 m a 12 m top
      // gives 10.5 / 37.6 = 0.28 and stays hidden, while a 30 m tower gives 0.76 and shows.
      if ((top - v.eye.y) / near > steepest) Mark(p, visible);
      // Comes after the test above, so a building's own wall does not hide the cell it stands in.
      if (const std::uint8_t w = walls_[static_cast<std::size_t>(c)])
        steepest = std::max(steepest, (w / kHalfMetres - v.eye.y) / (d + slack));
    }
  }
}

}  // namespace parkade
