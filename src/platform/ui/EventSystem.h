#pragma once
// EventSystem: what the game asks the UI's event handling (the current engine's UiSystem).
#include <glm/glm.hpp>

namespace parkade {

class GameObject;

class EventSystem {
 public:
  // The control selected by the last press; it stays selected after the release, until the
  // next press (a press on anything that is not an interactable selectable clears it).
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
  // The top-most object at a window point whose graphic takes presses, or nullptr.
  static GameObject* RaycastAt(glm::vec2 window);
  // Whether the pointer is over such an object now (world taps under the HUD are not the game's).
  static bool IsPointerOverUi();
};

}  // namespace parkade
