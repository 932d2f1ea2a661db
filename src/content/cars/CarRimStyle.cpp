/*
 * Each frame compares the rim material's texture with the last one seen and swaps the mesh only on
 * a change.
 */
#include "content/cars/CarRimStyle.h"

#include "content/cars/WheelMeshes.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/GameObject.h"

namespace parkade {

int CarRimStyle::DesignOf(const Texture* t) {
  if (!t) return 0;
  for (int i = 0; i < TextureLibrary::kRims; ++i)
    if (TextureLibrary::Rim(i).get() == t) return i;
  return 0;
}

void CarRimStyle::LateUpdate() {
  auto* r = gameObject().GetComponent<MeshRenderer>();
  if (!r || !r->material) return;
  const Texture* t = r->material->mainTexture.get();
  // A plain rim's null texture equals the initial shownFor_, so shown_ is what lets the first
  // frame through.
  if (shown_ && t == shownFor_) return;
  shownFor_ = t;
  shown_ = true;
  r->mesh = WheelMeshes::Rim(DesignOf(t));
}

}  // namespace parkade
