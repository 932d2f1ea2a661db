#pragma once
// Small value types of the UI layout: a rectangle, a 2D affine map and where one widget lands
// in the window this frame.
//
// Coordinates: a widget's local space is in canvas units with its origin at the widget's
// pivot, x to the right and y UP (like the anchors: (0,0) is the bottom-left of the parent).
// Window space is in pixels with the origin at the top-left and y DOWN, as Input reports the
// pointer and as UiDrawList wants its vertices.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace parkade {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// p' = origin + x * p.x + y * p.y
struct UiAffine {
  glm::vec2 x{1.0f, 0.0f};
  glm::vec2 y{0.0f, 1.0f};
  glm::vec2 origin{0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return origin + x * p.x + y * p.y; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
  // this ∘ inner: first inner, then this.
  UiAffine Then(const UiAffine& inner) const {
    return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.origin)};
  }
  float Determinant() const { return x.x * y.y - x.y * y.x; }
  bool Invertible() const { return std::abs(Determinant()) > 1e-12f; }
  // The inverse map; only meaningful when Invertible().
  UiAffine Inverse() const {
    const float d = Determinant();
    const glm::vec2 ix{y.y / d, -x.y / d};
    const glm::vec2 iy{-y.x / d, x.x / d};
    UiAffine inv{ix, iy, {0.0f, 0.0f}};
    inv.origin = -inv.ApplyVector(origin);
    return inv;
  }
};

// Scissor rectangle in window pixels; w == 0 means "no clip" (UiBatch's convention).
inline glm::ivec4 IntersectClip(glm::ivec4 a, glm::ivec4 b) {
  if (a.z == 0) return b;
  if (b.z == 0) return a;
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  // An empty intersection keeps a 1-pixel-wide but zero-height box so it still clips away.
  return {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 0)};
}

inline bool ClipContains(glm::ivec4 clip, glm::vec2 p) {
  return clip.z == 0 || (p.x >= clip.x && p.x < clip.x + clip.z && p.y >= clip.y && p.y < clip.y + clip.w);
}

// Where a widget lands this frame.
struct UiGeometry {
  UiAffine toWindow;      // local canvas units -> window pixels
  UiRect rect;            // the widget's rectangle in its local space
  glm::ivec4 clip{0};     // the masks above it, window pixels
  float scale = 1.0f;     // window pixels per canvas unit
};

}  // namespace parkade
