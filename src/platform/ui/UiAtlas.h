#pragma once
// UiAtlas: the one texture most of the UI draws from, so panels, plain images and text fall
// into the same draw batch: the glyphs of both font faces, a white block for plain-colour
// images, and room for generated pictures (the rounded panel sprites).
//
//   rows 0 .. r             the regular face
//   rows r .. r+b           the bold face
//   rows r+b .. r+b+512     the white block, then generated pictures on shelves
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace parkade {

class UiAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kPictureRows = 512;

  // The process's atlas, baked on first use.
  static UiAtlas& Get();
  // Starts baking both font faces on a worker thread, so the atlas finds them baked. Call
  // once, on the thread that makes the atlas, before its first Get.
  static void PrepareFonts();
  UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  const Font& font(bool bold) const { return bold ? bold_ : regular_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // A point inside the white block: a plain-colour image samples only white.
  glm::vec4 whiteUv() const { return whiteUv_; }
  // Room for a generated picture; false when the atlas is full. Write its pixels into
  // texture() at `origin` and Touch() it.
  bool Reserve(glm::ivec2 size, glm::ivec2& origin);
  glm::vec4 UvOf(glm::ivec2 origin, glm::ivec2 size) const;

 private:
  Font regular_, bold_;
  std::shared_ptr<Texture> texture_;
  glm::vec4 whiteUv_{0.0f};
  glm::ivec2 cursor_{0};  // next free spot on the current shelf
  int shelfHeight_ = 0;
};

}  // namespace parkade
