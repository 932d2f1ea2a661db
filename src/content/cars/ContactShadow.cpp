/*
 * Paints one soft dark texture in code and lays it under a car on a flat plane. The material and
 * the plane are created on first use and shared by all shadows, so a change to either shows under
 * every car; size is set on each object's transform.
 */
#include "content/cars/ContactShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/render/TexturePainter.h"
#include "platform/scene/GameObject.h"

namespace parkade {

MaterialRef ContactShadow::SharedMaterial() {
  static const MaterialRef m = [] {
    TexturePainter p("contact shadow", 32, 64);
    p.Paint([](float u, float v) {
      // Darkest under the middle, fading out past the body's outline (a rounded box).
      const float dx = std::max(std::fabs(u - 0.5f) * 2.0f - 0.55f, 0.0f) / 0.45f;
      const float dy = std::max(std::fabs(v - 0.5f) * 2.0f - 0.7f, 0.0f) / 0.3f;
      const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
      // Squaring softens the outer edge: halfway through the fade, d = 0.5 leaves an alpha of
      // 0.25.
      const float a = (1.0f - d) * (1.0f - d);
      return glm::vec4(0.0f, 0.0f, 0.0f, a);
    });
    auto mat = Material::Create("Contact Shadow", glm::vec4(1.0f, 1.0f, 1.0f, 0.6f), p.Finish(false));
    mat->transparent = true;
    mat->unlit = true;
    return mat;
  }();
  return m;
}

GameObject* ContactShadow::Add(GameObject& parent, float width, float length) {
  static const MeshRef plane = Mesh::Plane();
  GameObject* g = GameObject::Create("Shadow", &parent);
  // The small lift keeps the patch from flickering against ground at the parent's origin.
  g->transform().set_localPosition({0.0f, 0.02f, 0.0f});
  g->transform().set_localScale({width * 1.12f, 1.0f, length * 1.06f});
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = plane;
  r->material = SharedMaterial();
  r->castShadows = false;
  r->receiveShadows = false;
  return g;
}

}  // namespace parkade
