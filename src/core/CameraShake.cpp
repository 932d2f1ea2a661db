/*
 * Offsets a transform by a fresh random vector each frame while a countdown runs, and otherwise
 * holds it at its resting position.
 */
#include "core/CameraShake.h"

#include "platform/scene/Random.h"
#include "platform/scene/Time.h"

namespace parkade {

namespace {
glm::vec3 InsideUnitSphere() {
  // Points are drawn from the enclosing cube and redrawn until one falls inside the sphere, which
  // keeps the directions even; about half the draws pass.
  for (;;) {
    const glm::vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
}  // namespace

void CameraShake::Awake() {
  if (!camTransform) camTransform = &transform();
}

void CameraShake::OnEnable() {
  if (Transform* t = camTransform.get()) originalPos = t->localPosition();
}

void CameraShake::Update() {
  Transform* t = camTransform.get();
  if (!t) return;
  if (shakeDuration > 0.0f) {
    // The offset is added to the resting position, not the current one, so the shake cannot drift.
    t->set_localPosition(originalPos + InsideUnitSphere() * shakeAmount);
    shakeDuration -= Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0.0f;
    // This is written on every idle frame too, so a local position set elsewhere is overwritten
    // unless originalPos changes with it.
    t->set_localPosition(originalPos);
  }
}

}  // namespace parkade
