#include "levelgen/ReedsShepp.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Into [-pi, pi).
double Mod2Pi(double x) {
  double v = std::fmod(x, 2.0 * kPi);
  if (v < -kPi) v += 2.0 * kPi;
  else if (v >= kPi) v -= 2.0 * kPi;
  return v;
}

void Polar(double x, double y, double& r, double& theta) {
  r = std::sqrt(x * x + y * y);
  theta = std::atan2(y, x);
}

// The three-piece words in the unit frame (radius 1, start at the origin facing +x, "left"
// meaning increasing heading).
bool LpSpLp(double x, double y, double phi, double& t, double& u, double& v) {
  Polar(x - std::sin(phi), y - 1.0 + std::cos(phi), u, t);
  if (t < 0.0) return false;
  v = Mod2Pi(phi - t);
  return v >= 0.0;
}

bool LpSpRp(double x, double y, double phi, double& t, double& u, double& v) {
  double u1, t1;
  Polar(x + std::sin(phi), y - 1.0 - std::cos(phi), u1, t1);
  u1 = u1 * u1;
  if (u1 < 4.0) return false;
  u = std::sqrt(u1 - 4.0);
  const double theta = std::atan2(2.0, u);
  t = Mod2Pi(t1 + theta);
  v = Mod2Pi(t - phi);
  return t >= 0.0 && v >= 0.0;
}

bool LpRmL(double x, double y, double phi, double& t, double& u, double& v) {
  const double xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
  double u1, theta;
  Polar(xi, eta, u1, theta);
  if (u1 > 4.0) return false;
  u = -2.0 * std::asin(u1 / 4.0);
  t = Mod2Pi(theta + 0.5 * u + kPi);
  v = Mod2Pi(phi - t + u);
  return t >= 0.0 && u <= 0.0;
}

using Word = bool (*)(double, double, double, double&, double&, double&);

struct Builder {
  std::vector<ReedsShepp::Path>* out;  // null: only the shortest length is kept
  double radius;
  double shortest = 1e18;
  void Add(std::initializer_list<int> turns, std::initializer_list<double> lengths) {
    if (!out) {
      double l = 0.0;
      for (double x : lengths) l += std::fabs(x);
      shortest = std::min(shortest, l * radius);
      return;
    }
    ReedsShepp::Path p;
    auto t = turns.begin();
    for (double l : lengths) {
      // Slivers of a few centimetres are rounding, not manoeuvres: a cusp there would stop the car.
      if (std::fabs(l) * radius > 0.05) p.push_back({*t, static_cast<float>(l * radius)});
      ++t;
    }
    out->push_back(std::move(p));
  }
};

// A word in its four mirror images: as it is, run backwards in time (x and heading negated),
// reflected (y and heading negated, turns swapped) and both.
void AllMirrors(Builder& b, Word w, double x, double y, double phi, int a, int m, int c, bool reversed) {
  double t, u, v;
  struct Mirror {
    double sx, sy, sphi, sign;
    int flip;
  };
  const Mirror mirrors[] = {{1, 1, 1, 1, 1}, {-1, 1, -1, -1, 1}, {1, -1, -1, 1, -1}, {-1, -1, 1, -1, -1}};
  for (const Mirror& mi : mirrors) {
    if (!w(mi.sx * x, mi.sy * y, mi.sphi * phi, t, u, v)) continue;
    const double s = mi.sign;
    if (reversed) b.Add({c * mi.flip, m * mi.flip, a * mi.flip}, {s * v, s * u, s * t});
    else b.Add({a * mi.flip, m * mi.flip, c * mi.flip}, {s * t, s * u, s * v});
  }
}

}  // namespace

namespace {

// Every word from `from` to `to` into the builder.
void AllWords(Builder& b, const Pose2& from, const Pose2& to, float radius) {
  const glm::vec2 d = to.pos - from.pos;
  const glm::vec2 f = from.forward();
  const glm::vec2 side(std::cos(from.yaw), -std::sin(from.yaw));  // where increasing yaw turns
  const double x = glm::dot(d, f) / radius, y = glm::dot(d, side) / radius;
  const double phi = Mod2Pi(static_cast<double>(to.yaw) - from.yaw);
  AllMirrors(b, LpSpLp, x, y, phi, 1, 0, 1, false);
  AllMirrors(b, LpSpRp, x, y, phi, 1, 0, -1, false);
  AllMirrors(b, LpRmL, x, y, phi, 1, -1, 1, false);
  // The three-arc word run from the goal back to the start.
  const double xb = x * std::cos(phi) + y * std::sin(phi), yb = x * std::sin(phi) - y * std::cos(phi);
  AllMirrors(b, LpRmL, xb, yb, phi, 1, -1, 1, true);
}

}  // namespace

std::vector<ReedsShepp::Path> ReedsShepp::Candidates(const Pose2& from, const Pose2& to, float radius) {
  std::vector<Path> out;
  Builder b{&out, radius};
  AllWords(b, from, to, radius);
  std::sort(out.begin(), out.end(), [](const Path& a, const Path& c) { return Length(a) < Length(c); });
  return out;
}

float ReedsShepp::ShortestLength(const Pose2& from, const Pose2& to, float radius) {
  Builder b{nullptr, radius};
  AllWords(b, from, to, radius);
  return b.shortest > 1e17 ? 0.0f : static_cast<float>(b.shortest);
}

float ReedsShepp::Length(const Path& p) {
  float l = 0.0f;
  for (const Piece& s : p) l += std::fabs(s.length);
  return l;
}

std::vector<ReedsShepp::Sample> ReedsShepp::Sampled(const Pose2& from, const Path& p, float radius, float step) {
  std::vector<Sample> out;
  Pose2 at = from;
  for (const Piece& s : p) {
    const float kappa = static_cast<float>(s.turn) / radius;
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(s.length) / step)));
    const float ds = s.length / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
      at = at.Moved(kappa, ds);
      out.push_back({at, s.length < 0.0f});
    }
  }
  return out;
}

}  // namespace parkade
