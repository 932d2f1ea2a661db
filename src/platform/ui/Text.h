#pragma once
// Text: a label drawn with the UI font (see TextLayout for how lines are placed). The glyph
// layout and the window vertices are cached and rebuilt only when the text, its settings,
// the rectangle or the widget's placement change.
//
// Text does not take presses unless raycastTarget is switched on (a label on a button lets the
// press through to the button's image either way).
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/UiDrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace parkade {

class Text : public Graphic {
  PARKADE_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32.0f;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;
  // A 1-pixel dark rim around every glyph, so numbers read on any background.
  bool outline = false;
  glm::vec4 outlineColor{0.04f, 0.05f, 0.07f, 0.9f};

  TextSettings settings() const { return {fontSize, alignment, wrap, bold, lineSpacing}; }
  // The glyph layout in `rect` (local units).
  const TextLayoutResult& Layout(const UiRect& rect);
  // The size the text takes on one line per '\n', unwrapped.
  glm::vec2 PreferredSize() const;

  void Draw(UiBatcher& out, const UiGeometry& where) override;

 private:
  struct Cache {
    bool laid = false;
    std::string text;
    TextSettings settings;
    glm::vec2 rectMin{0}, rectMax{0};
    TextLayoutResult layout;
    // Window vertices for the placement and colours they were built for.
    bool built = false;
    UiAffine toWindow;
    glm::vec4 color{0}, outlineColor{0};
    bool outline = false;
    std::vector<UiVertex> vertices;
  };
  bool VerticesCurrent(const UiGeometry& where, glm::vec4 fill, glm::vec4 rim) const;
  void BuildVertices(const UiGeometry& where, glm::vec4 fill, glm::vec4 rim);
  NoCopy<Cache> cache_;
};

}  // namespace parkade
