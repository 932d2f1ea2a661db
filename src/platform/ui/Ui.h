#pragma once
// Ui: helpers that keep scene builders short — create UI objects from a placement, add the
// usual widgets with the game's look (rounded dark panels, amber buttons, DejaVu labels) and
// bind controls to operations by name:
//
//   GameObject* hud = Ui::CreateCanvas("HUD");
//   Button* pause = Ui::CreateButton("Pause", hud, UiPlace::At(UiAnchor::TopLeft, {96, 96}, {24, -24}),
//                                    {.label = "II"});
//   Bind(pause, "GameManger.Pause_fun");
//   Bind(modeButton, "MenuManger.Mode_fun", {0});
//
// It brings in the widgets it hands out, so a scene builder needs only this header.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace parkade {

// 0xRRGGBB as a colour.
inline glm::vec4 UiHex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Where on the parent a placement is anchored (and pivoted).
enum class UiAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct UiPlace {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 size{100.0f};  // sizeDelta
  glm::vec2 pos{0.0f};     // anchoredPosition (y up)

  // Anchored and pivoted at a corner, edge middle or the centre of the parent, `pos` measured
  // from there: At(UiAnchor::TopLeft, {96, 96}, {24, -24}) is 24 units in from the top-left.
  static UiPlace At(UiAnchor anchor, glm::vec2 size, glm::vec2 pos = {0.0f, 0.0f});
  // Stretched over the whole parent, `inset` units in from every edge.
  static UiPlace Fill(float inset = 0.0f);
};

struct UiButtonStyle {
  std::string label;
  float fontSize = 40.0f;
  glm::vec4 color = UiHex(0xFFB300);       // amber
  glm::vec4 labelColor = UiHex(0x11161C);  // dark text
  bool bold = true;
  float cornerRadius = 16.0f;  // 0: square corners
};

class Ui {
 public:
  // The palette of the game's look.
  static glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) { return UiHex(rgb, alpha); }
  static glm::vec4 PanelColor() { return Hex(0x11161C, 0.85f); }
  static glm::vec4 Amber() { return Hex(0xFFB300); }
  static glm::vec4 Red() { return Hex(0xE53935); }
  static glm::vec4 White() { return Hex(0xF2F2F2); }

  // A root object with a Canvas (and its RectTransform) in the scene being built.
  static GameObject* CreateCanvas(std::string name, int sortOrder = 0);
  // A UI object under `parent` placed as told.
  static GameObject* Create(std::string name, GameObject* parent, const UiPlace& place = {});
  static void Place(GameObject* object, const UiPlace& place);

  static Image* AddImage(GameObject* object, glm::vec4 color = glm::vec4(1.0f), SpriteRef sprite = nullptr);
  // A rounded panel (a sliced image of the shared rounded sprite).
  static Image* AddPanel(GameObject* object, glm::vec4 color, float cornerRadius = 16.0f);
  static Text* AddText(GameObject* object, std::string text, float fontSize = 32.0f,
                       glm::vec4 color = glm::vec4(1.0f), TextAlign align = TextAlign::MiddleCenter);

  static Image* CreateImage(std::string name, GameObject* parent, const UiPlace& place,
                            glm::vec4 color = glm::vec4(1.0f), SpriteRef sprite = nullptr);
  static Text* CreateText(std::string name, GameObject* parent, const UiPlace& place, std::string text,
                          float fontSize = 32.0f, glm::vec4 color = glm::vec4(1.0f),
                          TextAlign align = TextAlign::MiddleCenter);
  // A button with a background image and a "Text" child holding the label.
  static Button* CreateButton(std::string name, GameObject* parent, const UiPlace& place,
                              const UiButtonStyle& style = {});
  // A horizontal slider: "Background" track, "Fill Area/Fill" and "Handle Slide Area/Handle".
  static Slider* CreateSlider(std::string name, GameObject* parent, const UiPlace& place,
                              float minValue = 0.0f, float maxValue = 1.0f, float value = 0.0f);
  // A track with "Sliding Area/Handle".
  static Scrollbar* CreateScrollbar(std::string name, GameObject* parent, const UiPlace& place,
                                    Scrollbar::Direction direction = Scrollbar::Direction::LeftToRight);
  // A view (an invisible image that takes the drags) with a clipping "Viewport" and a
  // "Content" of `contentSize` anchored at the viewport's top-left.
  static ScrollRect* CreateScrollView(std::string name, GameObject* parent, const UiPlace& place,
                                      glm::vec2 contentSize, bool horizontal, bool vertical);

  // A white sprite with rounded corners of `radius` pixels, to be drawn sliced by `radius`.
  static SpriteRef RoundedSprite(int radius);
  // "Canvas/Panel/Button": names from the root down.
  static std::string PathOf(const GameObject& object);
};

// Adds a binding to a control's list; returns it for further setting (a fixed target).
Binding& Bind(std::vector<Binding>& list, std::string operation, Args args = {}, Component* target = nullptr);
Binding& Bind(Button* button, std::string operation, Args args = {}, Component* target = nullptr);
Binding& Bind(Slider* slider, std::string operation, Args args = {}, Component* target = nullptr);

}  // namespace parkade
