/*
 * Draws a piece's meshes into a small texture with a software painter's algorithm and wraps it in
 * a sprite. Draw takes the frame from the piece's road line, brings each mesh triangle into the
 * piece's own space, projects it onto x and z and collects it with its height and one flat colour.
 * The triangles are then sorted by height and filled in that order, so higher ones cover lower
 * ones without a depth buffer. The texture means behind the flat colours are kept between calls.
 */
#include "content/course/PiecePicture.h"

#include <algorithm>
#include <map>
#include <vector>

#include "custom/CoursePiece.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

struct Tri {
  glm::vec2 p[3];
  float height;
  glm::vec4 color;
};

// A material as it looks from afar: its colour times the mean of its texture.
glm::vec4 LookOf(const Material& m) {
  // Held by the cache, so a texture's address is never reused for another while it is kept.
  static std::map<std::shared_ptr<Texture>, glm::vec4> means;
  glm::vec4 c = m.color;
  if (const std::shared_ptr<Texture>& t = m.mainTexture) {
    auto it = means.find(t);
    if (it == means.end()) {
      glm::vec4 sum(0.0f);
      for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) sum += t->Pixel(x, y);
      it = means.emplace(t, sum / static_cast<float>(std::max(1, t->width() * t->height()))).first;
    }
    c *= it->second;
  }
  return c;
}

// Twice the signed area of triangle a, b, p: the sign tells which side of the line a-b the point
// lies on, and zero means on it.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Tests each pixel centre in the triangle's box, clipped to the texture. Dividing by the signed
// area makes the weights positive inside for either winding, so mirrored meshes fill too.
void Fill(Texture& tex, const Tri& t) {
  const glm::vec2 lo = glm::min(glm::min(t.p[0], t.p[1]), t.p[2]), hi = glm::max(glm::max(t.p[0], t.p[1]), t.p[2]);
  const float area = Edge(t.p[0], t.p[1], t.p[2]);
  if (std::fabs(area) < 1e-6f) return;
  for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(tex.height() - 1, static_cast<int>(hi.y)); ++y) {
    for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(tex.width() - 1, static_cast<int>(hi.x)); ++x) {
      const glm::vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float w0 = Edge(t.p[1], t.p[2], q) / area, w1 = Edge(t.p[2], t.p[0], q) / area, w2 = 1.0f - w0 - w1;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      const glm::vec4 under = tex.Pixel(x, y);
      const float a = t.color.a;
      tex.SetPixel(x, y, {glm::mix(glm::vec3(under), glm::vec3(t.color), a), std::max(under.a, a)});
    }
  }
}

}  // namespace

SpriteRef PiecePicture::Draw(const GameObject& piece, const std::string& name) {
  auto tex = std::make_shared<Texture>(name, kSize, kSize);
  for (auto& b : tex->pixels()) b = 0;
  tex->repeat = false;

  // The square the piece's ground fits in, with a small margin.
  glm::vec2 lo(1e9f), hi(-1e9f);
  if (const auto* data = piece.GetComponent<CoursePiece>()) {
    for (const glm::vec2& q : data->roadLine) {
      lo = glm::min(lo, q - glm::vec2(data->halfWidth));
      hi = glm::max(hi, q + glm::vec2(data->halfWidth));
    }
  }
  // Without road points lo and hi stay inverted, so a 16 m square is used: span 16.96 m, about
  // 11.3 pixels per metre.
  if (lo.x > hi.x) lo = glm::vec2(-8.0f), hi = glm::vec2(8.0f);
  const glm::vec2 centre = (lo + hi) * 0.5f;
  const float span = std::max(hi.x - lo.x, hi.y - lo.y) * 1.06f;
  const float scale = static_cast<float>(kSize) / span;
  // Rows run top first: +Z (forward) is up the picture, +X to the right.
  auto pixel = [&](glm::vec3 w) {
    return glm::vec2((w.x - centre.x) * scale + kSize * 0.5f, kSize * 0.5f - (w.z - centre.y) * scale);
  };

  std::vector<Tri> tris;
  // Cancels the piece's own pose, so the picture is the same wherever the template stands.
  const glm::mat4 toPiece = piece.transform().worldToLocalMatrix();
  for (const MeshRenderer* r : piece.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->mesh || !r->material) continue;
    const glm::mat4 m = toPiece * r->transform().localToWorldMatrix();
    const glm::vec4 color = LookOf(*r->material);
    const auto& v = r->mesh->vertices;
    const auto& idx = r->mesh->indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      glm::vec3 w[3];
      for (int k = 0; k < 3; ++k) w[k] = glm::vec3(m * glm::vec4(v[idx[i + k]].position, 1.0f));
      const glm::vec3 n = glm::cross(w[1] - w[0], w[2] - w[0]);
      // The length test comes first, so the division never meets a zero normal. 0.3 keeps faces
      // tilted up to about 72 degrees from level, facing up or down.
      if (glm::length(n) < 1e-8f || std::fabs(n.y) / glm::length(n) < 0.3f) continue;  // walls seen edge-on
      Tri t;
      for (int k = 0; k < 3; ++k) t.p[k] = pixel(w[k]);
      t.height = std::max({w[0].y, w[1].y, w[2].y});
      t.color = color;
      tris.push_back(t);
    }
  }
  // Stable, so triangles of equal height keep the order they were gathered in.
  std::stable_sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) { return a.height < b.height; });
  for (const Tri& t : tris) Fill(*tex, t);
  tex->Touch();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = tex;
  return sprite;
}

}  // namespace parkade
