#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiMesh.h"

namespace parkade::test {
namespace {

// A quad in window pixels, tagged by its colour's red channel so the order can be read back.
struct Piece {
  int texture;  // 0: none, else which of two textures
  glm::vec2 min, max;
  glm::ivec4 clip{0};
};

std::vector<std::shared_ptr<Texture>> Textures() {
  return {nullptr, Texture::Create("a", 1, 1, {}), Texture::Create("b", 1, 1, {})};
}

// Publishes the pieces in order and returns, per draw, its texture index and the tags of its
// quads in the order they are drawn.
std::vector<std::string> Published(UiBatcher& batcher, const std::vector<Piece>& pieces) {
  static const auto textures = Textures();
  UiDrawList list;
  batcher.Begin(list);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    UiAffine flipY;  // local y up, window y down: lay the quad straight in window pixels
    flipY.y = {0.0f, -1.0f};
    AppendQuad(batcher.Vertices(textures[static_cast<std::size_t>(p.texture)], p.clip), flipY,
               {{p.min.x, -p.max.y}, {p.max.x, -p.min.y}}, glm::vec4(0.0f), glm::vec4(static_cast<float>(i)));
  }
  batcher.Publish(list);
  std::vector<std::string> draws;
  for (const UiBatch& b : list.batches) {
    std::string d = std::to_string(b.texture == textures[1] ? 1 : b.texture == textures[2] ? 2 : 0) + ":";
    for (std::size_t v = 0; v < b.vertices.size(); v += 6) d += std::to_string(static_cast<int>(b.vertices[v].color.r));
    draws.push_back(d);
  }
  return draws;
}

// A draw joins an earlier one of its kind only when nothing drawn between them overlaps it,
// so every overlapping pair keeps its order.
TEST(UiBatcher, ABatchJoinsAnEarlierOneOnlyPastDrawsItDoesNotOverlap) {
  const glm::vec2 a0{0, 0}, a1{100, 100};        // button A
  const glm::vec2 b0{200, 0}, b1{300, 100};      // button B, apart from A
  const glm::vec2 t0{100, 0}, t1{200, 100};      // touches A and B along their edges only
  const glm::vec2 o0{50, 50}, o1{250, 80};       // overlaps both
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<std::string> draws;
  };
  const Case cases[] = {
      {"two buttons apart: panels, then icons, in two draws",
       {{0, a0, a1}, {1, a0, a1}, {0, b0, b1}, {1, b0, b1}},
       {"0:02", "1:13"}},
      {"a panel over the first button's icon waits for it",
       {{0, a0, a1}, {1, a0, a1}, {0, o0, o1}},
       {"0:0", "1:1", "0:2"}},
      {"a quad only touching what lies between still joins",
       {{0, a0, a1}, {1, a0, a1}, {0, t0, t1}},
       {"0:02", "1:1"}},
      {"it joins the nearest of its kind that it reaches",
       {{0, a0, a1}, {1, o0, o1}, {0, a0, a1}, {1, b0, b1}, {0, b0, b1}},
       {"0:0", "1:13", "0:24"}},
      {"a different clip is a different draw",
       {{0, a0, a1}, {1, a0, a1}, {0, b0, b1, {200, 0, 100, 100}}},
       {"0:0", "1:1", "0:2"}},
  };
  for (const Case& c : cases) {
    UiBatcher batcher;
    EXPECT_EQ(Published(batcher, c.pieces), c.draws) << c.what;
    EXPECT_EQ(Published(batcher, c.pieces), c.draws) << c.what << ", a second frame on the kept arrays";
  }
}

}  // namespace
}  // namespace parkade::test
