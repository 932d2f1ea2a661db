#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiMesh.h"

namespace parkade {

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre at `angle` leaves the square [-1,1]².
glm::vec2 OnSquare(float angle) {
  const glm::vec2 d{std::cos(angle), std::sin(angle)};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

float StartAngle(Image::Origin o) {
  switch (o) {
    case Image::Origin::Right: return 0.0f;
    case Image::Origin::Top: return kPi * 0.5f;
    case Image::Origin::Left: return kPi;
    case Image::Origin::Bottom: break;
  }
  return -kPi * 0.5f;
}

// A quad's size in window pixels.
float WindowArea(const UiGeometry& where, const UiRect& r) {
  return std::abs(where.toWindow.Determinant()) * r.width() * r.height();
}

// Whether all texels of `t` in [lo, hi) are the same, and their colour if so. The region is
// widened first, so that the bilinear lookup in the two finest mip levels (a UI drawn at half
// size reads the second) finds that colour too.
bool FlatRegion(const Texture& t, glm::ivec2 lo, glm::ivec2 hi, glm::vec4& colour) {
  constexpr int kMargin = 4;
  lo -= kMargin;
  hi += kMargin;
  if (lo.x < 0 || lo.y < 0 || hi.x > t.width() || hi.y > t.height() || hi.x <= lo.x || hi.y <= lo.y) return false;
  const std::uint8_t* px = t.pixels().data();
  const auto at = [&](int x, int y) { return px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)) * 4; };
  const std::uint8_t* first = at(lo.x, lo.y);
  for (int y = lo.y; y < hi.y; ++y)
    for (int x = lo.x; x < hi.x; ++x)
      if (!std::equal(first, first + 4, at(x, y))) return false;
  colour = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
  return true;
}

}  // namespace

void Image::Draw(UiBatcher& out, const UiGeometry& where) {
  const glm::vec4 c = drawColor();
  if (c.a <= 0.0f) return;
  // A plain-colour image samples the atlas's white block, so it batches with panels and text.
  const bool pictured = sprite && sprite->texture;
  if (!pictured && fillMethod == FillMethod::None) {
    const UiRect r = FittedRect(where.rect);
    if (WindowArea(where, r) >= kUntexturedArea) {
      AppendQuad(out.Vertices(nullptr, where.clip), where.toWindow, r, glm::vec4(0.0f), c);
      return;
    }
  }
  if (type == Type::Sliced && pictured && fillMethod == FillMethod::None) {
    DrawSliced(out, where, sprite->uv, c);
    return;
  }
  const std::shared_ptr<Texture>& texture = pictured ? sprite->texture : UiAtlas::Get().texture();
  const glm::vec4 uv = pictured ? sprite->uv : UiAtlas::Get().whiteUv();
  std::vector<UiVertex>& v = out.Vertices(texture, where.clip);
  const UiRect r = FittedRect(where.rect);
  switch (fillMethod) {
    case FillMethod::None: AppendQuad(v, where.toWindow, r, uv, c); break;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: DrawLinearFill(v, where, r, uv, c); break;
    case FillMethod::Radial360: DrawRadialFill(v, where, r, uv, c); break;
  }
}

UiRect Image::FittedRect(const UiRect& r) const {
  if (!preserveAspect || !sprite || !sprite->texture) return r;
  const float w = std::abs(sprite->uv.z - sprite->uv.x) * static_cast<float>(sprite->texture->width());
  const float h = std::abs(sprite->uv.w - sprite->uv.y) * static_cast<float>(sprite->texture->height());
  if (w <= 0 || h <= 0 || r.width() <= 0 || r.height() <= 0) return r;
  const float scale = std::min(r.width() / w, r.height() / h);
  const glm::vec2 half = glm::vec2(w, h) * scale * 0.5f;
  return {r.center() - half, r.center() + half};
}

void Image::DrawSliced(UiBatcher& out, const UiGeometry& where, glm::vec4 uv, glm::vec4 c) {
  const UiRect& r = where.rect;
  const float tw = static_cast<float>(sprite->texture->width());
  const float th = static_cast<float>(sprite->texture->height());
  // Borders shrink together when the rectangle is smaller than they are.
  const float fitX = std::min(1.0f, r.width() / std::max(sliceBorder.x + sliceBorder.z, 1e-6f));
  const float fitY = std::min(1.0f, r.height() / std::max(sliceBorder.y + sliceBorder.w, 1e-6f));
  const float radius = sprite->cornerRadius;
  if (radius > 0.0f && fitX >= 1.0f && fitY >= 1.0f && sliceBorder == glm::vec4(radius)) {
    DrawRounded(out, where, c);
    return;
  }
  const float xs[4] = {r.min.x, r.min.x + sliceBorder.x * fitX, r.max.x - sliceBorder.z * fitX, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + sliceBorder.y * fitY, r.max.y - sliceBorder.w * fitY, r.max.y};
  const float us[4] = {uv.x, uv.x + sliceBorder.x / tw, uv.z - sliceBorder.z / tw, uv.z};
  // v runs from the sprite's top (v0) down; ys run bottom-up.
  const float vs[4] = {uv.w, uv.w - sliceBorder.y / th, uv.y + sliceBorder.w / th, uv.y};
  const UiRect centre{{xs[1], ys[1]}, {xs[2], ys[2]}};
  const bool open = xs[2] > xs[1] && ys[2] > ys[1];
  const FlatCentre* flatOf = open ? &CentreOf(uv) : nullptr;
  // The edge cells' inner parts join the flat centre when the borders are drawn at their own
  // size (a texel a canvas unit, as the flat test assumed) and wider than the rim kept.
  const bool edges = flatOf && flatOf->flat && flatOf->edgesFlat && fitX >= 1.0f && fitY >= 1.0f;
  const float e = kEdgeRim;
  const UiRect band{{xs[0] + e, ys[1]}, {xs[3] - e, ys[2]}};
  const float flatArea = edges ? WindowArea(where, band) + 2.0f * WindowArea(where, {{xs[1], ys[0] + e}, {xs[2], ys[1]}})
                               : WindowArea(where, centre);
  const bool flat = flatOf && flatOf->flat && flatArea >= (edges ? kUntexturedArea / 4.0f : kUntexturedArea);
  // The untextured parts first: the border cells then share a batch with what follows.
  if (flat) {
    std::vector<UiVertex>& plain = out.Vertices(nullptr, where.clip);
    const glm::vec4 colour = c * centre_->colour;
    if (edges) {
      AppendQuad(plain, where.toWindow, band, glm::vec4(0.0f), colour);
      AppendQuad(plain, where.toWindow, {{xs[1], ys[0] + e}, {xs[2], ys[1]}}, glm::vec4(0.0f), colour);
      AppendQuad(plain, where.toWindow, {{xs[1], ys[2]}, {xs[2], ys[3] - e}}, glm::vec4(0.0f), colour);
    } else {
      AppendQuad(plain, where.toWindow, centre, glm::vec4(0.0f), colour);
    }
  }
  std::vector<UiVertex>& v = out.Vertices(sprite->texture, where.clip);
  const bool thinEdges = flat && edges;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || (flat && i == 1 && j == 1)) continue;
      if (thinEdges && (i == 1) != (j == 1)) continue;  // the edge cells: their rims below
      AppendQuad(v, where.toWindow, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
                 {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
    }
  if (thinEdges) {
    const float du = e / tw, dv = e / th;
    AppendQuad(v, where.toWindow, {{xs[0], ys[1]}, {xs[0] + e, ys[2]}}, {us[0], vs[2], us[0] + du, vs[1]}, c);
    AppendQuad(v, where.toWindow, {{xs[3] - e, ys[1]}, {xs[3], ys[2]}}, {us[3] - du, vs[2], us[3], vs[1]}, c);
    AppendQuad(v, where.toWindow, {{xs[1], ys[0]}, {xs[2], ys[0] + e}}, {us[1], vs[0] - dv, us[2], vs[0]}, c);
    AppendQuad(v, where.toWindow, {{xs[1], ys[3] - e}, {xs[2], ys[3]}}, {us[1], vs[3], us[2], vs[3] + dv}, c);
  }
}

void Image::DrawRounded(UiBatcher& out, const UiGeometry& where, glm::vec4 c) {
  const UiRect& r = where.rect;
  const float radius = sprite->cornerRadius;
  const glm::vec2 mid = r.center(), half = r.size() * 0.5f;
  // The edge blends as the sprite's lookup did: over a texel (a unit) of the mip level nearest
  // the pixel's size, the coarser ones' texels twice as wide each.
  const float pixel = 1.0f / std::max(std::sqrt(std::abs(where.toWindow.Determinant())), 1e-3f);
  const float blend = std::exp2(std::round(std::max(std::log2(pixel), 0.0f)));
  const glm::vec4 shape(half - radius, radius, blend);
  auto piece = [&](std::vector<UiVertex>& v, const UiRect& p) {
    AppendQuad(v, where.toWindow, p, {p.min.x - mid.x, p.max.y - mid.y, p.max.x - mid.x, p.min.y - mid.y}, c);
    for (auto it = v.end() - 6; it != v.end(); ++it) it->shape = shape;
  };
  // Only a thin rim along the straight edges blends; inside it, and outside the corners, the
  // panel is its plain colour, which costs a pixel less.
  const float rim = std::ceil(0.5f * blend);
  const float xs[4] = {r.min.x, r.min.x + radius, r.max.x - radius, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + radius, r.max.y - radius, r.max.y};
  const UiRect band{{xs[0] + rim, ys[1]}, {xs[3] - rim, ys[2]}};
  const UiRect low{{xs[1], ys[0] + rim}, {xs[2], ys[1]}}, high{{xs[1], ys[2]}, {xs[2], ys[3] - rim}};
  const bool inside = rim < radius && xs[2] > xs[1] && ys[2] > ys[1] &&
                      WindowArea(where, band) + 2.0f * WindowArea(where, low) >= kUntexturedArea / 4.0f;
  if (!inside) {
    piece(out.Rounded(where.clip), r);
    return;
  }
  std::vector<UiVertex>& plain = out.Vertices(nullptr, where.clip);
  for (const UiRect& p : {band, low, high}) AppendQuad(plain, where.toWindow, p, glm::vec4(0.0f), c);
  std::vector<UiVertex>& v = out.Rounded(where.clip);
  for (int j = 0; j < 3; j += 2)
    for (int i = 0; i < 3; i += 2) piece(v, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}});
  piece(v, {{xs[0], ys[1]}, {xs[0] + rim, ys[2]}});
  piece(v, {{xs[3] - rim, ys[1]}, {xs[3], ys[2]}});
  piece(v, {{xs[1], ys[0]}, {xs[2], ys[0] + rim}});
  piece(v, {{xs[1], ys[3] - rim}, {xs[2], ys[3]}});
}

const Image::FlatCentre& Image::CentreOf(glm::vec4 uv) {
  Texture& t = *sprite->texture;
  t.PaintNow();
  FlatCentre& c = centre_.value;
  if (c.texture == &t && c.version == t.version() && c.uv == uv && c.border == sliceBorder) return c;
  c = {&t, t.version(), uv, sliceBorder, false, false, glm::vec4(0.0f)};
  const glm::vec2 size(static_cast<float>(t.width()), static_cast<float>(t.height()));
  const glm::vec2 lo = glm::vec2(std::min(uv.x, uv.z), std::min(uv.y, uv.w)) * size + glm::vec2(sliceBorder.x, sliceBorder.w);
  const glm::vec2 hi = glm::vec2(std::max(uv.x, uv.z), std::max(uv.y, uv.w)) * size - glm::vec2(sliceBorder.z, sliceBorder.y);
  c.flat = FlatRegion(t, glm::ivec2(glm::floor(lo)), glm::ivec2(glm::ceil(hi)), c.colour);
  // The centre's rows and columns carried out through the edge cells to the rim kept.
  const glm::vec4 b = sliceBorder - kEdgeRim;
  glm::vec4 across{0.0f}, down{0.0f};
  c.edgesFlat = c.flat && b.x > 0.0f && b.y > 0.0f && b.z > 0.0f && b.w > 0.0f &&
                FlatRegion(t, glm::ivec2(glm::floor(glm::vec2(lo.x - b.x, lo.y))), glm::ivec2(glm::ceil(glm::vec2(hi.x + b.z, hi.y))), across) &&
                FlatRegion(t, glm::ivec2(glm::floor(glm::vec2(lo.x, lo.y - b.w))), glm::ivec2(glm::ceil(glm::vec2(hi.x, hi.y + b.y))), down) &&
                across == c.colour && down == c.colour;
  return c;
}

void Image::DrawLinearFill(std::vector<UiVertex>& out, const UiGeometry& where, UiRect r,
                           glm::vec4 uv, glm::vec4 c) const {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  if (fillMethod == FillMethod::Horizontal) {
    const float w = r.width() * f, du = (uv.z - uv.x) * f;
    if (fillOrigin == Origin::Right) {
      r.min.x = r.max.x - w;
      uv.x = uv.z - du;
    } else {
      r.max.x = r.min.x + w;
      uv.z = uv.x + du;
    }
  } else {
    const float h = r.height() * f, dv = (uv.w - uv.y) * f;
    if (fillOrigin == Origin::Top) {
      r.min.y = r.max.y - h;
      uv.w = uv.y + dv;
    } else {
      r.max.y = r.min.y + h;
      uv.y = uv.w - dv;
    }
  }
  AppendQuad(out, where.toWindow, r, uv, c);
}

void Image::DrawRadialFill(std::vector<UiVertex>& out, const UiGeometry& where, UiRect r,
                           glm::vec4 uv, glm::vec4 c) const {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  if (f >= 1.0f) {
    AppendQuad(out, where.toWindow, r, uv, c);
    return;
  }
  // The sweep is cut along rays from the centre; its outline follows the rectangle's edge,
  // so the corners inside the sweep are outline points too.
  const float start = StartAngle(fillOrigin);
  const float dir = fillClockwise ? -1.0f : 1.0f;
  const float sweep = f * 2.0f * kPi;
  float steps[6];
  int n = 0;
  steps[n++] = 0.0f;
  for (float corner : {kPi * 0.25f, kPi * 0.75f, kPi * 1.25f, kPi * 1.75f}) {
    float t = std::fmod(dir * (corner - start), 2.0f * kPi);
    if (t < 0) t += 2.0f * kPi;
    if (t > 0.0f && t < sweep) steps[n++] = t;
  }
  for (int i = 1; i < n; ++i)  // at most four corners: a small insertion sort
    for (int j = i; j > 1 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);
  steps[n++] = sweep;

  const glm::vec2 centre = r.center(), half = r.size() * 0.5f;
  auto vertex = [&](glm::vec2 local) {
    return UiVertex{where.toWindow.Apply(local), UvAt(r, uv, local), c};
  };
  const UiVertex mid = vertex(centre);
  UiVertex prev = vertex(centre + OnSquare(start) * half);
  for (int i = 1; i < n; ++i) {
    const UiVertex next = vertex(centre + OnSquare(start + dir * steps[i]) * half);
    out.insert(out.end(), {mid, prev, next});
    prev = next;
  }
}

bool Image::SetAnimatedFloat(std::string_view property, float value) {
  if (property == "fillAmount") {
    fillAmount = value;
    return true;
  }
  return Graphic::SetAnimatedFloat(property, value);
}

}  // namespace parkade
