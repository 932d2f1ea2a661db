/*
 * Reads the button's state in LateUpdate each frame and switches the badge just when that state
 * differs from what it shows.
 */
#include "custom/LockBadge.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace parkade {

void LockBadge::LateUpdate() {
  auto* button = GetComponent<Button>();
  const bool locked = button && !button->interactable;
  if (badge && badge->activeSelf() != locked) badge->SetActive(locked);
  if (picture) picture->color.a = locked ? 0.35f : 1.0f;
}

}  // namespace parkade
