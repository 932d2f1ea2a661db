#pragma once
// PiecePicture: the picture on a piece button — the piece's own template seen from straight
// above, drawn by software from its meshes and materials (upward faces only, lower ones
// first), entry at the bottom, on a transparent square.
#include "platform/render/Texture.h"

namespace parkade {

class GameObject;

class PiecePicture {
 public:
  static constexpr int kSize = 192;
  static SpriteRef Draw(const GameObject& piece, const std::string& name);
};

}  // namespace parkade
