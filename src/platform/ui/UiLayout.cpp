/*
 * Turns trees of UI objects into two flat lists, nodes in draw order and the graphics they show,
 * where each node refers to one unbroken run of graphics. Build starts at each root canvas and
 * Visit recurses, handing placement and clip down. Draw then runs the lists forwards and Raycast
 * goes through the nodes backwards, so both need a Build since the last scene change.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatcher.h"

namespace parkade {

namespace {

// Rounds outward so that a partly covered pixel stays visible: x from 10.3 to 20.6 gives x 10 and
// width 11. A rotated mask becomes its upright bounding box.
glm::ivec4 WindowBounds(const UiGeometry& g) {
  const UiRect& r = g.rect;
  const glm::vec2 corners[4] = {g.toWindow.Apply(r.min), g.toWindow.Apply(r.max),
                                g.toWindow.Apply({r.min.x, r.max.y}), g.toWindow.Apply({r.max.x, r.min.y})};
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const glm::ivec2 a{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y))};
  const glm::ivec2 b{static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y))};
  // A zero-area mask still clips everything: keep the width non-zero, the height zero.
  return {a.x, a.y, std::max(b.x - a.x, 1), std::max(b.y - a.y, 0)};
}

// Type checks by type name first: a failing dynamic_cast walks the class tree comparing type
// names, and the layout asks about every component of every widget each frame. (Names are
// compared as strings: the same literal may sit at different addresses in different files.)
bool Is(const char* type, const char* name) { return std::strcmp(type, name) == 0; }

// Image and Text are cast without a check, so their names must belong to graphics alone. The list
// below must hold no graphic, or it would never be drawn; a type in neither place still works,
// through the slower dynamic_cast.
Graphic* AsGraphic(Component& c) {
  const char* type = c.TypeName();
  if (Is(type, Image::kTypeName) || Is(type, Text::kTypeName)) return static_cast<Graphic*>(&c);
  for (const char* plain : {Transform::kTypeName, RectTransform::kTypeName, Button::kTypeName, Slider::kTypeName,
                            Scrollbar::kTypeName, ScrollRect::kTypeName, PointerEvents::kTypeName,
                            RectMask::kTypeName, Canvas::kTypeName})
    if (Is(type, plain)) return nullptr;
  return dynamic_cast<Graphic*>(&c);
}

RectTransform* FindRect(const GameObject& g) {
  for (const auto& c : g.components())
    if (Is(c->TypeName(), RectTransform::kTypeName)) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

}  // namespace

void UiLayout::Build(const std::vector<Canvas*>& canvases, glm::ivec2 window) {
  nodes_.clear();
  graphics_.clear();
  for (Canvas* canvas : canvases) {
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    const float s = canvas->ScaleFactor(window);
    const glm::vec2 size = canvas->CanvasSize(window);  // less any strip kept for a banner
    UiGeometry root;
    // Canvas space is centred with y up, hence the negative scale and the shift by half the size.
    // For 800 by 600 units at scale 2 and a windowTop of 0, (-400, 300) maps to pixel (0, 0).
    root.toWindow = {{s, 0.0f}, {0.0f, -s}, size * s * 0.5f + glm::vec2(0.0f, canvas->windowTop())};
    root.rect = {-size * 0.5f, size * 0.5f};
    root.scale = s;
    Visit(canvas->gameObject(), root);
  }
}

void UiLayout::Visit(GameObject& object, const UiGeometry& where) {
  UiNode node;
  node.object = &object;
  node.geometry = where;
  node.firstGraphic = static_cast<int>(graphics_.size());
  bool masks = false;
  for (const auto& c : object.components()) {
    Graphic* g = AsGraphic(*c);
    if (g && g->enabled()) graphics_.push_back(g);
    if (Is(c->TypeName(), RectMask::kTypeName)) masks = masks || static_cast<RectMask*>(c.get())->enabled();
  }
  node.graphicCount = static_cast<int>(graphics_.size()) - node.firstGraphic;
  nodes_.push_back(node);

  UiGeometry inner = where;
  // Only the children get the mask's clip; the object's own graphics keep the one from above.
  if (masks) inner.clip = IntersectClip(where.clip, WindowBounds(where));
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    RectTransform* rt = FindRect(*child);
    // A child without a RectTransform takes its parent's rectangle and map unchanged.
    Visit(*child, rt ? rt->Place(inner) : inner);
  }
}

GameObject* UiLayout::Raycast(glm::vec2 window) const {
  for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n) {
    if (n->graphicCount == 0 || !ClipContains(n->geometry.clip, window)) continue;
    const UiAffine& m = n->geometry.toWindow;
    // A widget scaled to zero has no inverse map and cannot be hit.
    if (!m.Invertible()) continue;
    const glm::vec2 local = m.Inverse().Apply(window);
    if (!n->geometry.rect.Contains(local)) continue;
    // One graphic that takes presses is enough; otherwise the search goes on to what lies behind.
    for (int i = 0; i < n->graphicCount; ++i)
      if (graphics_[static_cast<std::size_t>(n->firstGraphic + i)]->raycastTarget) return n->object;
  }
  return nullptr;
}

void UiLayout::Draw(UiBatcher& out) const {
  for (const UiNode& n : nodes_)
    for (int i = 0; i < n.graphicCount; ++i)
      graphics_[static_cast<std::size_t>(n.firstGraphic + i)]->Draw(out, n.geometry);
}

}  // namespace parkade
