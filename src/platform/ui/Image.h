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
//
// Large flat areas skip the texture: on a software rasteriser the lookup is most of what a UI
// pixel costs. A plain-colour image of at least kUntexturedArea window pixels, and a sliced
// image's centre cell when every texel it reads is the same colour (a panel's flat inside),
// go into untextured batches; smaller plain images stay in the atlas's batch, where sampling
// its white block costs less than a draw of their own. When a sliced image's edge cells are
// flat too but for a thin rim along the outside (the rounded panels), their insides join the
// untextured centre, and only the corners and that rim read the texture. The UI's own rounded
// sprite (Sprite::cornerRadius) reads none: its corners and rim are worked out per pixel.
#include <cstdint>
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

  static constexpr float kUntexturedArea = 64.0f * 64.0f;
  // Texels along a sliced image's outer edge kept on the texture when its edge cells are
  // otherwise flat: the lookup there blends with what lies beyond the sprite.
  static constexpr float kEdgeRim = 6.0f;

  void Draw(UiBatcher& out, const UiGeometry& where) override;
  bool SetAnimatedFloat(std::string_view property, float value) override;

 private:
  UiRect FittedRect(const UiRect& r) const;
  void DrawSliced(UiBatcher& out, const UiGeometry& where, glm::vec4 uv, glm::vec4 c);
  // A rounded panel's sprite drawn at its own size, as the shape: the plain inside, and the
  // corners and edge rims as rounded quads that read no texture.
  void DrawRounded(UiBatcher& out, const UiGeometry& where, glm::vec4 c);
  // The colour of the sliced sprite's centre cell, remembered for the texture version, uv and
  // border it was read for; `flat` is false when its texels differ.
  struct FlatCentre {
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
    glm::vec4 uv{0.0f}, border{0.0f};
    bool flat = false;
    bool edgesFlat = false;  // the edge cells too, but for their outer kEdgeRim texels
    glm::vec4 colour{0.0f};
  };
  const FlatCentre& CentreOf(glm::vec4 uv);
  void DrawLinearFill(std::vector<UiVertex>& out, const UiGeometry& where, UiRect r, glm::vec4 uv,
                      glm::vec4 c) const;
  void DrawRadialFill(std::vector<UiVertex>& out, const UiGeometry& where, UiRect r, glm::vec4 uv,
                      glm::vec4 c) const;
  NoCopy<FlatCentre> centre_;
};

}  // namespace parkade
