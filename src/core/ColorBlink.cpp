#include "core/ColorBlink.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade {

void ColorBlink::Start() {
  myRender = gameObject().GetComponent<MeshRenderer>();
  if (!myRender) myRender = gameObject().GetComponentInChildren<MeshRenderer>(true);
  StartBlinking();
}

void ColorBlink::StartBlinking() {
  ColorChnageTime = kInterval;
  TargetColor = kRed;
  isBlinking = true;
  Invoke("StopBlinking", kDuration);
}

void ColorBlink::Update() {
  if (!isBlinking) return;
  ColorChnageTime -= Time::deltaTime();
  if (ColorChnageTime <= 0.0f) {
    BlinkOnce();
    ColorChnageTime = kInterval;
  }
}

void ColorBlink::BlinkOnce() {
  TargetColor = TargetColor == kRed ? kWhite : kRed;
  Apply();
}

void ColorBlink::StopBlinking() {
  isBlinking = false;
  ColorChnageTime = kInterval;
  TargetColor = kWhite;
  Apply();
}

void ColorBlink::Apply() {
  MeshRenderer* r = myRender.get();
  if (!r || !r->material) return;
  // Materials are shared assets: blink a copy of our own, or every obstacle painted with
  // the same material would blink with this one.
  if (r->material != ownMaterial_.value) {
    ownMaterial_.value = std::make_shared<Material>(*r->material);
    r->material = ownMaterial_.value;
  }
  r->material->color = TargetColor;
}

}  // namespace parkade
