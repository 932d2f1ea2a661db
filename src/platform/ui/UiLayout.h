#pragma once
// UiLayout: one pass over the active canvases that places every active UI object in the window
// (RectTransform::Place) and lists them in draw order, back to front: canvases by sort order,
// then each tree depth-first, a parent before its children, siblings in order. Hit tests walk
// the same list front to back, so what is drawn on top takes the press.
//
// The list holds raw pointers: it is valid until the scene changes, and is rebuilt before
// every use (each frame's draw, each pointer event, each script query).
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiGeometry.h"

namespace parkade {

class Canvas;
class GameObject;
class Graphic;
class UiBatcher;

struct UiNode {
  GameObject* object = nullptr;
  UiGeometry geometry;
  int firstGraphic = 0;  // into graphics()
  int graphicCount = 0;
};

class UiLayout {
 public:
  // Lays out the given canvases (those not active, enabled and outermost are skipped).
  void Build(const std::vector<Canvas*>& canvases, glm::ivec2 window);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // The object of the top-most graphic that takes presses at a window point, or nullptr.
  GameObject* Raycast(glm::vec2 window) const;
  // Appends every visible graphic, in order.
  void Draw(UiBatcher& out) const;

 private:
  void Visit(GameObject& object, const UiGeometry& where);

  std::vector<UiNode> nodes_;
  std::vector<Graphic*> graphics_;
};

}  // namespace parkade
