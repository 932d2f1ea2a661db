/*
 * Works out a widget's rectangle from its anchors, pivot and size within the parent's rectangle,
 * and converts between local units, window pixels and canvas units. Layout hands each parent's
 * geometry down through Place, while the query methods climb the parents and compute the placement
 * on demand. Code that reads anchored_ calls Sync first, so a move made through the Transform is
 * taken in before it is used.
 */
#include "platform/ui/RectTransform.h"

#include "platform/device/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace parkade {

namespace {

// The root canvas drawn on this very object, if any.
Canvas* OwnRootCanvas(const GameObject& g) {
  Canvas* c = g.GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

// Ancestors without a RectTransform are passed over, and their own Transform has no effect on the
// placement.
RectTransform* ParentRectTransform(const GameObject& g) {
  for (GameObject* p = g.parent(); p; p = p->parent())
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

// The window as a canvas of its own pixels: what a widget outside any canvas is placed in.
UiGeometry WindowGeometry(glm::vec2 canvasSize, float scale, float top = 0.0f) {
  const glm::vec2 window = canvasSize * scale;
  UiGeometry g;
  // Window y runs down while canvas y runs up, hence the negative axis; local (0,0) is the middle
  // of the canvas, moved down by top pixels.
  g.toWindow = {{scale, 0.0f}, {0.0f, -scale}, window * 0.5f + glm::vec2(0.0f, top)};
  g.rect = {-canvasSize * 0.5f, canvasSize * 0.5f};
  g.scale = scale;
  return g;
}

}  // namespace

void RectTransform::Sync() const {
  const glm::vec3 p = transform().localPosition();
  const glm::vec2 local{p.x, p.y};
  // A difference here was made through the Transform: with lastLocal_ at 110 and anchored_ at 10,
  // a move to 115 gives anchored_ 15.
  if (local != lastLocal_) {
    anchored_ += local - lastLocal_;
    lastLocal_ = local;
  }
}

glm::vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::set_anchoredPosition(glm::vec2 p) {
  // Brings lastLocal_ level with the Transform; otherwise an outside move could go unseen in the
  // comparison below and be added to p by the next Sync.
  Sync();
  anchored_ = p;
  const glm::vec2 local = OwnRootCanvas(gameObject()) ? p : p + AnchorReference(ParentRect());
  if (local != lastLocal_) {
    const float z = transform().localPosition().z;
    transform().set_localPosition({local, z});
    lastLocal_ = local;
  }
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
  // Across a parent from -100 to 100, anchors 0.25 and 0.75 with pivot 0 give -50.
  return parentRect.min + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

glm::vec2 RectTransform::SizeIn(const UiRect& parentRect) const {
  return parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
}

UiRect RectTransform::RectOfSize(glm::vec2 size) const { return {-pivot * size, (1.0f - pivot) * size}; }

UiRect RectTransform::ParentRect() const {
  if (RectTransform* p = ParentRectTransform(gameObject())) return p->rect();
  const glm::vec2 window = Input::screenSize();
  return {-window * 0.5f, window * 0.5f};
}

UiRect RectTransform::rect() const {
  if (Canvas* c = OwnRootCanvas(gameObject())) {
    const glm::vec2 s = c->size();
    return {-s * 0.5f, s * 0.5f};
  }
  return RectOfSize(SizeIn(ParentRect()));
}

UiAffine RectTransform::LocalMatrix(glm::vec2 translation) const {
  const Transform& t = transform();
  const glm::quat q = t.localRotation();
  const glm::vec3 s = t.localScale();
  if (q == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return {{s.x, 0.0f}, {0.0f, s.y}, translation};
  // Only x and y of the turned axes are kept, so a 60 degree turn about y halves the width.
  const glm::vec3 ax = q * glm::vec3(s.x, 0.0f, 0.0f);
  const glm::vec3 ay = q * glm::vec3(0.0f, s.y, 0.0f);
  return {{ax.x, ax.y}, {ay.x, ay.y}, translation};
}

UiAffine RectTransform::localToWindow() const {
  if (Canvas* c = OwnRootCanvas(gameObject())) return WindowGeometry(c->size(), c->scaleFactor(), c->windowTop()).toWindow;
  Sync();
  if (RectTransform* p = ParentRectTransform(gameObject()))
    return p->localToWindow().Then(LocalMatrix(anchored_ + AnchorReference(p->rect())));
  const UiGeometry window = WindowGeometry(Input::screenSize(), 1.0f);
  return window.toWindow.Then(LocalMatrix(anchored_ + AnchorReference(window.rect)));
}

UiGeometry RectTransform::Place(const UiGeometry& parent) {
  Sync();
  const glm::vec2 local = anchored_ + AnchorReference(parent.rect);
  // A resized parent can shift the anchor point while anchored_ stays; recording lastLocal_ keeps
  // Sync from taking this write for a move by game code.
  if (local != lastLocal_) {
    const float z = transform().localPosition().z;
    transform().set_localPosition({local, z});
    lastLocal_ = local;
  }
  UiGeometry g;
  g.toWindow = parent.toWindow.Then(LocalMatrix(local));
  g.rect = RectOfSize(SizeIn(parent.rect));
  g.clip = parent.clip;
  g.scale = parent.scale;
  return g;
}

UiRect RectTransform::windowRect() const {
  const UiAffine m = localToWindow();
  const UiRect r = rect();
  const glm::vec2 corners[4] = {m.Apply(r.min), m.Apply(r.max), m.Apply({r.min.x, r.max.y}),
                                m.Apply({r.max.x, r.min.y})};
  UiRect out{corners[0], corners[0]};
  for (const glm::vec2& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

UiRect RectTransform::canvasRect() const {
  const UiRect w = windowRect();
  Canvas* c = rootCanvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  const float windowH = static_cast<float>(Input::screenSize().y);
  // With scale 2 and a window 1000 high, y 100..300 becomes 350..450; min and max swap because the
  // axis turns over.
  return {{w.min.x / s, (windowH - w.max.y) / s}, {w.max.x / s, (windowH - w.min.y) / s}};
}

glm::vec2 RectTransform::windowCenter() const { return localToWindow().Apply(rect().center()); }

bool RectTransform::WindowToLocal(glm::vec2 windowPoint, glm::vec2& local) const {
  const UiAffine m = localToWindow();
  if (!m.Invertible()) return false;
  local = m.Inverse().Apply(windowPoint);
  return true;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // No early exit: the last enabled canvas found is the outermost.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

}  // namespace parkade
