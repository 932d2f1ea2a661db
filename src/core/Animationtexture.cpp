#include "core/Animationtexture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade {

void Animationtexture::LateUpdate() {
  uvOffset += Animationspeed * Time::deltaTime();
  MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
  if (!r || !r->enabled() || !r->material) return;
  // Scroll a material of our own: the shared one may dress other objects that stand still.
  if (r->material != ownMaterial_.value) {
    ownMaterial_.value = std::make_shared<Material>(*r->material);
    r->material = ownMaterial_.value;
  }
  r->material->mainTextureOffset = uvOffset;
}

}  // namespace parkade
