/*
 * Builds UI object trees in code: a placement is worked out, an object with a RectTransform is
 * made from it, and graphics and controls are added on top. The widget builders stack the small
 * helpers, making and dressing child objects first and then wiring the control to them. Rounded
 * corners come from one cached sprite per radius, drawn into the shared atlas when it has room.
 * Bind appends operations to a control's list.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAtlas.h"

namespace parkade {

namespace {

// Fractions of the parent with y up, so the top is 1. Center leaves the switch and shares the
// final return with values outside the enum.
glm::vec2 AnchorPoint(UiAnchor a) {
  switch (a) {
    case UiAnchor::TopLeft: return {0.0f, 1.0f};
    case UiAnchor::Top: return {0.5f, 1.0f};
    case UiAnchor::TopRight: return {1.0f, 1.0f};
    case UiAnchor::Left: return {0.0f, 0.5f};
    case UiAnchor::Center: break;
    case UiAnchor::Right: return {1.0f, 0.5f};
    case UiAnchor::BottomLeft: return {0.0f, 0.0f};
    case UiAnchor::Bottom: return {0.5f, 0.0f};
    case UiAnchor::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// Stretched over the parent between two anchor fractions, with no offsets.
UiPlace Band(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta = {0.0f, 0.0f}) {
  UiPlace p;
  p.anchorMin = anchorMin;
  p.anchorMax = anchorMax;
  p.size = sizeDelta;
  return p;
}

}  // namespace

// The pivot equals the anchor, so the object's own corner sits on the parent's: TopRight with pos
// {-24, -24} ends 24 units in from both edges.
UiPlace UiPlace::At(UiAnchor anchor, glm::vec2 size, glm::vec2 pos) {
  const glm::vec2 a = AnchorPoint(anchor);
  UiPlace p;
  p.anchorMin = p.anchorMax = p.pivot = a;
  p.size = size;
  p.pos = pos;
  return p;
}

// The size is an offset to the stretched span and the pivot stays central, so the loss is split
// between both sides: Fill(8) gives -16, which is 8 off each edge.
UiPlace UiPlace::Fill(float inset) { return Band({0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(-2.0f * inset)); }

GameObject* Ui::CreateCanvas(std::string name, int sortOrder) {
  GameObject* g = GameObject::Create(std::move(name));
  g->AddComponent<RectTransform>();
  g->AddComponent<Canvas>()->sortOrder = sortOrder;
  return g;
}

GameObject* Ui::Create(std::string name, GameObject* parent, const UiPlace& place) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  Place(g, place);
  return g;
}

void Ui::Place(GameObject* object, const UiPlace& place) {
  RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt) rt = object->AddComponent<RectTransform>();
  rt->anchorMin = place.anchorMin;
  rt->anchorMax = place.anchorMax;
  rt->pivot = place.pivot;
  rt->sizeDelta = place.size;
  rt->set_anchoredPosition(place.pos);
}

Image* Ui::AddImage(GameObject* object, glm::vec4 color, SpriteRef sprite) {
  Image* image = object->AddComponent<Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return image;
}

Image* Ui::AddPanel(GameObject* object, glm::vec4 color, float cornerRadius) {
  Image* image = AddImage(object, color);
  if (cornerRadius > 0) {
    // Whole pixels, so that the slice border equals the sprite's corner and only the 2-pixel
    // middle stretches. This holds for radii from 1 to 256, the range RoundedSprite keeps.
    const int r = static_cast<int>(std::lround(cornerRadius));
    image->sprite = RoundedSprite(r);
    image->type = Image::Type::Sliced;
    image->sliceBorder = glm::vec4(static_cast<float>(r));
  }
  return image;
}

Text* Ui::AddText(GameObject* object, std::string text, float fontSize, glm::vec4 color, TextAlign align) {
  Text* t = object->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

Image* Ui::CreateImage(std::string name, GameObject* parent, const UiPlace& place, glm::vec4 color,
                       SpriteRef sprite) {
  return AddImage(Create(std::move(name), parent, place), color, std::move(sprite));
}

Text* Ui::CreateText(std::string name, GameObject* parent, const UiPlace& place, std::string text,
                     float fontSize, glm::vec4 color, TextAlign align) {
  return AddText(Create(std::move(name), parent, place), std::move(text), fontSize, color, align);
}

Button* Ui::CreateButton(std::string name, GameObject* parent, const UiPlace& place, const UiButtonStyle& style) {
  GameObject* g = Create(std::move(name), parent, place);
  Image* face = style.cornerRadius > 0 ? AddPanel(g, style.color, style.cornerRadius) : AddImage(g, style.color);
  Button* b = g->AddComponent<Button>();
  b->targetGraphic = face;
  // The label is a child inset by 8 units. Text takes no presses by default, so they are left to
  // the face. An empty label makes no child.
  if (!style.label.empty()) {
    Text* label = CreateText("Text", g, UiPlace::Fill(8.0f), style.label, style.fontSize, style.labelColor);
    label->bold = style.bold;
  }
  return b;
}

Slider* Ui::CreateSlider(std::string name, GameObject* parent, const UiPlace& place, float minValue,
                         float maxValue, float value) {
  GameObject* g = Create(std::move(name), parent, place);
  // This must be the real height, so `place` may not stretch vertically. With h = 40 the track is
  // the middle half, 20 high, and a radius of 10 rounds its ends fully.
  const float h = place.size.y;
  const float radius = std::max(1.0f, h * 0.25f);
  AddPanel(Create("Background", g, Band({0.0f, 0.25f}, {1.0f, 0.75f})), Hex(0x3B3F45), radius);
  GameObject* fillArea = Create("Fill Area", g, Band({0.0f, 0.25f}, {1.0f, 0.75f}));
  Image* fill = AddPanel(Create("Fill", fillArea, Band({0.0f, 0.0f}, {1.0f, 1.0f})), Amber(), radius);
  // The area is h narrower, h / 2 at each end, so a handle h wide centred on its edge stays inside
  // the slider: with h = 40 it covers 0 to 40 at the left end.
  GameObject* handleArea = Create("Handle Slide Area", g, Band({0.0f, 0.0f}, {1.0f, 1.0f}, {-h, 0.0f}));
  Image* handle = AddPanel(Create("Handle", handleArea, Band({0.0f, 0.0f}, {0.0f, 1.0f}, {h, 0.0f})),
                           White(), h * 0.5f);
  Slider* s = g->AddComponent<Slider>();
  s->fillRect = fill->rectTransform();
  s->handleRect = handle->rectTransform();
  s->targetGraphic = handle;
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->SetValueWithoutNotify(value);
  return s;
}

Scrollbar* Ui::CreateScrollbar(std::string name, GameObject* parent, const UiPlace& place,
                               Scrollbar::Direction direction) {
  GameObject* g = Create(std::move(name), parent, place);
  // The shorter side is the thickness for either direction, so both sizes must be real lengths,
  // not stretch offsets.
  const float thickness = std::min(place.size.x, place.size.y);
  AddPanel(g, Hex(0x3B3F45, 0.8f), thickness * 0.5f);
  GameObject* area = Create("Sliding Area", g, UiPlace::Fill(2.0f));
  // Two less than the track's radius, to match the inset of 2. At a thickness of 4 or less it is
  // not positive and AddPanel leaves the handle square.
  Image* handle = AddPanel(Create("Handle", area, UiPlace::Fill()), White(), thickness * 0.5f - 2.0f);
  Scrollbar* bar = g->AddComponent<Scrollbar>();
  bar->direction = direction;
  bar->handleRect = handle->rectTransform();
  bar->targetGraphic = handle;
  bar->UpdateVisuals();
  return bar;
}

ScrollRect* Ui::CreateScrollView(std::string name, GameObject* parent, const UiPlace& place,
                                 glm::vec2 contentSize, bool horizontal, bool vertical) {
  GameObject* g = Create(std::move(name), parent, place);
  AddImage(g, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));  // invisible, but takes the drags
  GameObject* viewport = Create("Viewport", g, UiPlace::Fill());
  viewport->AddComponent<RectMask>();
  // Content must sit under the viewport, as the mask there clips what is below it.
  GameObject* content = Create("Content", viewport, UiPlace::At(UiAnchor::TopLeft, contentSize));
  ScrollRect* s = g->AddComponent<ScrollRect>();
  s->viewport = viewport->GetComponent<RectTransform>();
  s->content = content->GetComponent<RectTransform>();
  s->horizontal = horizontal;
  s->vertical = vertical;
  return s;
}

SpriteRef Ui::RoundedSprite(int radius) {
  static std::map<int, SpriteRef> made;
  // Clamped before the lookup, so 0 and 1 share an entry. The cached sprite is shared by its
  // panels, so changing it changes them all.
  radius = std::clamp(radius, 1, 256);
  if (auto it = made.find(radius); it != made.end()) return it->second;
  // 2r+2 pixels square: four quarter circles around a 2-pixel band that stretches.
  const int n = 2 * radius + 2;
  std::vector<float> alpha(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  const float r = static_cast<float>(radius), side = static_cast<float>(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Distance to the nearest point of the inner square, less r: negative inside the shape. For
      // r = 16 the square runs from 16 to 18; pixel (0, 0) is 21.9 away, 5.9 outside, so alpha is
      // 0, while (16, 0) is 15.5 away and gets 1.
      const float outside = std::hypot(px - std::clamp(px, r, side - r), py - std::clamp(py, r, side - r)) - r;
      alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)] =
          std::clamp(0.5f - outside, 0.0f, 1.0f);
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "ui:rounded" + std::to_string(radius);
  sprite->cornerRadius = r;
  UiAtlas& atlas = UiAtlas::Get();
  glm::ivec2 at;
  if (atlas.Reserve({n, n}, at)) {
    // In the shared atlas, so panels batch with the text on them.
    sprite->texture = atlas.texture();
    sprite->uv = atlas.UvOf(at, {n, n});
  } else {
    // Radius 256 needs 514 rows and the atlas keeps 512 for pictures, so it lands here. Reserve
    // leaves `at` unset when it fails; setting it lets the loop below serve both textures.
    sprite->texture = Texture::Create(sprite->name, n, n, {});
    sprite->texture->repeat = false;
    at = {0, 0};
  }
  Texture& t = *sprite->texture;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      t.SetPixel(at.x + x, at.y + y,
                 {1.0f, 1.0f, 1.0f, alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x)]});
  t.Touch();
  made[radius] = sprite;
  return sprite;
}

std::string Ui::PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Binding& Bind(std::vector<Binding>& list, std::string operation, Args args, Component* target) {
  Binding b;
  b.operation = std::move(operation);
  b.args = std::move(args);
  b.target = target;
  list.push_back(std::move(b));
  // The reference points into the vector, so another Bind on the same list may invalidate it.
  return list.back();
}

Binding& Bind(Button* button, std::string operation, Args args, Component* target) {
  return Bind(button->onClick, std::move(operation), std::move(args), target);
}

Binding& Bind(Slider* slider, std::string operation, Args args, Component* target) {
  return Bind(slider->onValueChanged, std::move(operation), std::move(args), target);
}

}  // namespace parkade
