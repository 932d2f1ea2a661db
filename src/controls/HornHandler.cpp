/*
 * Tints the horn's icon and starts its sound on press, then turns the icon white and pauses the
 * sound on release; a missing icon or sound source is skipped.
 */
#include "controls/HornHandler.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace parkade {

void HornHandler::Tint(const glm::vec4& color) {
  Transform* icon = transform().GetChild(0);
  if (!icon) return;
  if (auto* image = icon->gameObject().GetComponent<Image>()) image->color = color;
}

void HornHandler::OnPointerDown() {
  Tint({1.0f, 0.0f, 0.0f, 1.0f});
  if (hornCar) hornCar->Play();
}

void HornHandler::OnPointerUp() {
  Tint({1.0f, 1.0f, 1.0f, 1.0f});
  if (hornCar) hornCar->Pause();
}

}  // namespace parkade
