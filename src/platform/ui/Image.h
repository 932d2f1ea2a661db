#pragma once
// Image: a sprite (or plain colour) stretched over its rectangle, tinted by `color`.
//
//   type Sliced    keeps `sliceBorder` sprite pixels at each edge unscaled (1 pixel = 1 canvas
//                  unit; smaller when the rectangle is too small): rounded panels.
//   fillMethod     draws only `fillAmount` (0..1) of the image, which then is drawn as a
//                  simple one: Horizontal from the Left (or Right) edge, Vertical from the
//                  Bottom (or Top) edge, Radial360 as a sweep about the centre starting at
//                  `fillOrigin` (Bottom, Right, Top, Left), clockwise unless told otherwise.
//                  The sweep angle is linear in fillAmount; a quarter fills one quadrant.
//   preserveAspect fits the sprite inside the rectangle instead of stretching it.
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Graphic.h"

namespace parkade {

class Image : public Graphic {
  PARKADE_COMPONENT(Image)
 public:
  enum class Type { Simple, Sliced };
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  enum class Origin { Left, Right, Bottom, Top };

  SpriteRef sprite;  // null: plain colour
  Type type = Type::Simple;
  glm::vec4 sliceBorder{0.0f};  // sprite pixels: left, bottom, right, top
  FillMethod fillMethod = FillMethod::None;
  Origin fillOrigin = Origin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  void Draw(UiBatcher& out, const UiGeometry& where) override;
  bool SetAnimatedFloat(std::string_view property, float value) override;

 private:
  UiRect FittedRect(const UiRect& r) const;
  void DrawSliced(std::vector<UiVertex>& out, const UiGeometry& where, glm::vec4 uv, glm::vec4 c) const;
  void DrawLinearFill(std::vector<UiVertex>& out, const UiGeometry& where, UiRect r, glm::vec4 uv,
                      glm::vec4 c) const;
  void DrawRadialFill(std::vector<UiVertex>& out, const UiGeometry& where, UiRect r, glm::vec4 uv,
                      glm::vec4 c) const;
};

}  // namespace parkade
