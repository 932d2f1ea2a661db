/*
 * Converts between window pixels and canvas units, and registers the canvas with the UiSystem
 * while it is enabled. The scale comes from the whole window, while the size also gives up the
 * strips kept clear, so a banner shortens the canvas without shrinking its controls.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

float Canvas::ScaleFactor(glm::ivec2 window) const {
  // A minimised window can report zero size, for which the logarithms below have no finite value.
  if (window.x <= 0 || window.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1.0f;
  const float w = std::log2(static_cast<float>(window.x) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(window.y) / referenceResolution.y);
  // Blends in powers of two: half the reference height at full width gives w = 0, h = -1, so a
  // match of 0.5 scales by about 0.71.
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

namespace {

glm::vec2 KeptClear(const Canvas& c) {
  const UiSystem* ui = c.keepsClearOfBanner ? UiSystem::Find() : nullptr;
  return ui ? glm::vec2(ui->keptClearTop(), ui->keptClearBottom()) : glm::vec2(0.0f);
}

}  // namespace

glm::vec2 Canvas::CanvasSize(glm::ivec2 window) const {
  const glm::vec2 clear = KeptClear(*this);
  // At least one pixel of height remains, even when the strips exceed the window.
  const glm::vec2 room{static_cast<float>(window.x), std::max(static_cast<float>(window.y) - clear.x - clear.y, 1.0f)};
  return room / ScaleFactor(window);
}

float Canvas::windowTop() const { return KeptClear(*this).x; }

float Canvas::scaleFactor() const { return ScaleFactor(Input::screenSize()); }

glm::vec2 Canvas::size() const { return CanvasSize(Input::screenSize()); }

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Find()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

}  // namespace parkade
