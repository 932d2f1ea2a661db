/*
 * Collects houses, walls and gables first and turns them into meshes only in Build, since what
 * hides a wall may be a house added after it. House hands out the index that the other calls take,
 * so a house comes before its own pieces. Build asks HiddenTo or GableHidden about each piece;
 * both sample points just outside the wall and look up which other houses stand there.
 */
#include "content/city/CityTerrace.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"
#include "content/city/CityMeshes.h"

namespace parkade {

namespace {

constexpr float kReachOut = 0.3f;  // a neighbour this close in front of a wall stands against it
constexpr float kEndInset = 0.25f;  // the wall's ends, where the neighbour's corner meets it
constexpr float kSampleStep = 2.0f;

}  // namespace

// Needs at least one corner. The index stays valid because houses are only ever appended.
int CityTerrace::House(const std::vector<glm::vec2>& corners, float wallTop, float rise, float depth) {
  Home h{corners, corners.front(), corners.front(), glm::vec2(0.0f), wallTop, rise, depth};
  for (glm::vec2 c : corners) h.lo = glm::min(h.lo, c), h.hi = glm::max(h.hi, c), h.centre += c;
  h.centre /= static_cast<float>(corners.size());
  houses_.push_back(std::move(h));
  return static_cast<int>(houses_.size()) - 1;
}

void CityTerrace::Wall(int house, const MaterialRef& m, glm::vec2 p, glm::vec2 q, float y0, float y1, glm::vec2 tile) {
  pieces_.push_back({house, m, p, q, tile, y0, y1, false});
}

// Reads the wall top and rise at once, so the house must already be there.
void CityTerrace::Gable(int house, const MaterialRef& m, glm::vec2 p, glm::vec2 q) {
  const float top = houses_[static_cast<std::size_t>(house)].wallTop;
  pieces_.push_back({house, m, p, q, glm::vec2(3.2f), top, top + houses_[static_cast<std::size_t>(house)].rise, true});
}

std::vector<glm::vec2> CityTerrace::Outside(glm::vec2 p, glm::vec2 q) {
  const float len = glm::distance(p, q);
  std::vector<glm::vec2> out;
  // A wall under half a metre gives no samples, and both callers then treat it as open.
  if (len < 2.0f * kEndInset) return out;
  const glm::vec2 d = (q - p) / len, n = city_geo::Right(d);
  // A 10 m wall gets 6 samples 1.9 m apart. At least two are taken, so `count - 1` is never zero.
  const int count = std::max(2, static_cast<int>(std::ceil((len - 2.0f * kEndInset) / kSampleStep)) + 1);
  for (int i = 0; i < count; ++i) {
    const float s = kEndInset + (len - 2.0f * kEndInset) * static_cast<float>(i) / static_cast<float>(count - 1);
    out.push_back(p + d * s + n * kReachOut);
  }
  return out;
}

void CityTerrace::StandingAt(int house, glm::vec2 x, std::vector<int>& out) const {
  out.clear();
  for (std::size_t j = 0; j < houses_.size(); ++j) {
    const Home& h = houses_[j];
    // The bounding box rules out most houses before the costlier polygon test.
    if (static_cast<int>(j) == house || x.x < h.lo.x || x.y < h.lo.y || x.x > h.hi.x || x.y > h.hi.y) continue;
    if (city_geo::Inside(h.corners, x)) out.push_back(static_cast<int>(j));
  }
}

float CityTerrace::HiddenTo(int house, glm::vec2 p, glm::vec2 q) const {
  const std::vector<glm::vec2> samples = Outside(p, q);
  if (samples.empty()) return 0.0f;
  float hidden = 1e9f;
  std::vector<int> near;
  for (glm::vec2 x : samples) {
    StandingAt(house, x, near);
    float cover = 0.0f;
    // The tallest neighbour counts at each sample, and the lowest sample counts for the wall: 9 m
    // along one half and 6 m along the other hide 6 m, and one open sample makes it 0.
    for (int j : near) cover = std::max(cover, houses_[static_cast<std::size_t>(j)].wallTop);
    hidden = std::min(hidden, cover);
  }
  return hidden;
}

bool CityTerrace::GableHidden(int house, glm::vec2 p, glm::vec2 q) const {
  const Home& me = houses_[static_cast<std::size_t>(house)];
  const std::vector<glm::vec2> samples = Outside(p, q);
  if (samples.empty()) return false;
  std::vector<int> near;
  for (glm::vec2 x : samples) {
    StandingAt(house, x, near);
    const bool covered = std::any_of(near.begin(), near.end(), [&](int j) {
      const Home& h = houses_[static_cast<std::size_t>(j)];
      // A roof of the same depth and pitch on walls as tall holds the whole gable's triangle.
      const bool sameRoof = h.rise >= me.rise && std::abs(h.depth - me.depth) < 0.01f && h.wallTop >= me.wallTop;
      // With 6 m walls and a 3 m rise, a neighbour of another shape needs walls of 9 m. Each
      // sample may be covered by a different house.
      return sameRoof || h.wallTop >= me.wallTop + me.rise;
    });
    if (!covered) return false;
  }
  return true;
}

void CityTerrace::Build(CityMeshes& meshes) const {
  for (const Piece& piece : pieces_) {
    const Home& h = houses_[static_cast<std::size_t>(piece.house)];
    // By the house's centre, not the wall's, so all its pieces land in one chunk.
    meshes.At(h.centre);
    if (piece.gable) {
      if (GableHidden(piece.house, piece.p, piece.q)) continue;
      // Up from the wall top to the ridge, halfway along the wall (the ridge runs across it).
      const glm::vec2 mid = 0.5f * (piece.p + piece.q);
      const glm::vec3 a(piece.p.x, piece.y0, piece.p.y), b(piece.q.x, piece.y0, piece.q.y), r(mid.x, piece.y1, mid.y);
      const glm::vec2 d = glm::normalize(piece.q - piece.p), n = city_geo::Right(d);
      const float w = glm::distance(piece.p, piece.q) / piece.tile.x, rise = (piece.y1 - piece.y0) / piece.tile.y;
      // The ridge is given twice, which folds the quad into a triangle. An 8 m gable at 3.2 m a
      // tile runs from u = 2.5 at p to 0 at q, with the ridge at 1.25.
      meshes.Quad(piece.material, a, b, r, r, {n.x, 0.0f, n.y}, {w, 0}, {0, 0}, {0.5f * w, rise}, {0.5f * w, rise});
      continue;
    }
    const float from = std::max(piece.y0, HiddenTo(piece.house, piece.p, piece.q));
    // Less than a centimetre left to show is not worth a wall.
    if (from >= piece.y1 - 0.01f) continue;
    // Passing `from` as v0 too keeps the texture in place: a 9 m wall behind a 6 m neighbour
    // starts at 6 m up the pattern, not at its foot.
    meshes.Wall(piece.material, piece.p, piece.q, from, piece.y1, piece.tile, 0.0f, from);
  }
}

}  // namespace parkade
