/*
 * Logs tagged objects as they enter the trigger; LogLine decides, and an empty line means nothing
 * is written, not even a newline.
 */
#include "menu/ScrolingView.h"

#include <cstdio>

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace parkade {

std::string ScrolingView::LogLine(const GameObject& entering) {
  return entering.CompareTag("Button") ? entering.name() : std::string();
}

void ScrolingView::OnTriggerEnter(Collider& other) {
  const std::string line = LogLine(other.gameObject());
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace parkade
