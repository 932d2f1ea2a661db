#pragma once
// RectTransform: the rectangle of a UI object, placed relative to its parent's rectangle.
//
//   size     = parent size * (anchorMax - anchorMin) + sizeDelta
//   pivot at = the point of the anchor box at `pivot` (in the parent) + anchoredPosition
//
// All in canvas units, y up, anchors (0,0) = the parent's bottom-left (see UiGeometry.h).
// The object's Transform keeps the placement in the hierarchy and its rotation and scale,
// which turn and scale the widget about its pivot. The Transform's local position stays in
// step with the anchored position: moving one moves the other by the same amount, so game
// code may use either.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiGeometry.h"

namespace parkade {

class Canvas;

class RectTransform : public Component {
  PARKADE_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  glm::vec2 anchoredPosition() const;
  void set_anchoredPosition(glm::vec2 p);

  // The rectangle around the pivot in this object's own units; its size is the widget's size.
  UiRect rect() const;
  // Local units -> window pixels, through the parents up to the canvas.
  UiAffine localToWindow() const;
  // Bounds in window pixels (origin top-left) and in canvas units (origin bottom-left).
  UiRect windowRect() const;
  UiRect canvasRect() const;
  glm::vec2 windowCenter() const;
  // A window pixel in local units; false when the widget is scaled to nothing.
  bool WindowToLocal(glm::vec2 windowPoint, glm::vec2& local) const;
  // The canvas that draws this object (the outermost one above it), or nullptr.
  Canvas* rootCanvas() const;

  // Layout: places this widget under a parent laid out at `parent`, writing the Transform's
  // local position when the anchors put it somewhere new.
  UiGeometry Place(const UiGeometry& parent);

 private:
  glm::vec2 AnchorReference(const UiRect& parentRect) const;
  glm::vec2 SizeIn(const UiRect& parentRect) const;
  UiRect RectOfSize(glm::vec2 size) const;
  UiRect ParentRect() const;
  UiAffine LocalMatrix(glm::vec2 translation) const;
  void Sync() const;

  // The anchored position, and the Transform local position it last agreed with.
  mutable glm::vec2 anchored_{0.0f};
  mutable glm::vec2 lastLocal_{0.0f};
};

}  // namespace parkade
