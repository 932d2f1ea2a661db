/*
 * Checks how a UI draw list groups quads into batches, lays out their vertices, and works out
 * which opaque rectangles hide what was drawn earlier. The quads go in through AddQuad, which
 * extends the last batch or opens a new one. Covers then scans the batches for hiding rectangles,
 * and VisibleVertices takes those covers and writes the remaining triangles with one vertex count
 * per batch. Covers therefore has to run before VisibleVertices on the same unchanged list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/UiDrawList.h"

namespace parkade::test {
namespace {

// Only the last batch can grow. The fifth quad matches the first two in texture and clip, yet it
// gets a batch of its own, because joining batch 0 would draw it under the atlas quads.
TEST(UiDrawList, QuadsMergeWhileTextureAndClipMatchAndKeepTheirOrder) {
  UiDrawList list;
  auto atlas = std::make_shared<Texture>("atlas", 4, 4);
  list.AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0, 1, 1}, glm::vec4(1));
  list.AddQuad(nullptr, {10, 0}, {20, 10}, {0, 0, 1, 1}, glm::vec4(1));
  list.AddQuad(atlas, {0, 0}, {5, 5}, {0, 0, 0.5f, 0.5f}, glm::vec4(1));
  // Same texture as the quad before, so the clip rectangle alone forces the split into batch 2.
  list.AddQuad(atlas, {0, 0}, {5, 5}, {0, 0, 1, 1}, glm::vec4(1), {0, 0, 50, 50});
  list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0, 1, 1}, glm::vec4(1));  // back to white: a new batch on top
  ASSERT_EQ(list.batches.size(), 4u);
  // Two merged quads at six vertices each.
  EXPECT_EQ(list.batches[0].vertices.size(), 12u);
  EXPECT_EQ(list.batches[1].texture, atlas);
  EXPECT_EQ(list.batches[2].clip, glm::ivec4(0, 0, 50, 50));
  EXPECT_EQ(list.batches[3].texture, nullptr);
  list.Clear();
  EXPECT_TRUE(list.batches.empty());
}

TEST(UiDrawList, AQuadIsTwoTrianglesWithItsCornersTextureCoordinates) {
  UiDrawList list;
  const glm::vec4 tint(0.2f, 0.4f, 0.6f, 0.8f);
  list.AddQuad(nullptr, {10, 20}, {30, 60}, {0.1f, 0.2f, 0.3f, 0.4f}, tint);
  const auto& v = list.batches.at(0).vertices;
  ASSERT_EQ(v.size(), 6u);
  // Exact float comparison works here because the corners are expected back exactly as they were
  // passed in. Two of the four corners occur in both triangles, and the first match is returned.
  auto find = [&](glm::vec2 p) {
    for (const UiVertex& u : v)
      if (u.position == p) return u;
    ADD_FAILURE() << "no vertex at " << p.x << "," << p.y;
    return UiVertex{};
  };
  EXPECT_EQ(find({10, 20}).uv, glm::vec2(0.1f, 0.2f)) << "top-left";
  EXPECT_EQ(find({30, 60}).uv, glm::vec2(0.3f, 0.4f)) << "bottom-right";
  EXPECT_EQ(find({30, 20}).uv, glm::vec2(0.3f, 0.2f));
  EXPECT_EQ(find({10, 60}).uv, glm::vec2(0.1f, 0.4f));
  for (const UiVertex& u : v) EXPECT_EQ(u.color, tint);
  // Both triangles wind the same way, so neither is lost if culling were on.
  auto area = [&](int i) {
    // Twice the signed area of the triangle starting at vertex i; the sign tells the winding
    // direction.
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  // The product is positive only when both signs agree, and a triangle squashed to a line would
  // make it zero. For this 20 by 40 quad each factor is 800 in size.
  EXPECT_GT(area(0) * area(3), 0.0f);
}

TEST(UiDrawList, OnlyUntexturedUnclippedFullyOpaqueRectanglesHideWhatIsBeneath) {
  auto atlas = std::make_shared<Texture>("atlas", 4, 4);
  const glm::vec4 solid(0.2f, 0.3f, 0.4f, 1.0f);
  struct Case {
    const char* what;
    std::function<void(UiDrawList&)> add;
    bool hides;
  };
  const Case cases[] = {
      {"a solid plain quad", [&](UiDrawList& l) { l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid); }, true},
      {"a see-through one",
       [&](UiDrawList& l) { l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, {0.2f, 0.3f, 0.4f, 0.97f}); }, false},
      {"a textured one (its texels may be clear)",
       [&](UiDrawList& l) { l.AddQuad(atlas, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid); }, false},
      {"a clipped one", [&](UiDrawList& l) { l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid, {0, 0, 15, 15}); },
       false},
      {"a rounded one (its corners are clear)",
       [&](UiDrawList& l) {
         l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid);
         // Rounding is a property of the batch, so it can be set only once AddQuad has made one.
         l.batches.back().rounded = true;
       },
       false},
      {"one corner see-through",
       [&](UiDrawList& l) {
         l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid);
         // Just one of the six vertices changes, so looking at the first vertex's alpha alone
         // would wrongly report a cover.
         l.batches.back().vertices.back().color.a = 0.5f;
       },
       false},
      {"a turned quad",
       [&](UiDrawList& l) {
         l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid);
         auto& v = l.batches.back().vertices;
         // Shears the last six vertices: the corners at y 20 move right by 10 and those at y 60 by
         // 30, so the sides are no longer upright and the quad does not fill its bounding box.
         for (auto q = v.end() - 6; q != v.end(); ++q) q->position.x += 0.5f * q->position.y;
       },
       false},
  };
  for (const Case& c : cases) {
    UiDrawList list;
    // It shares texture and clip with most of the cases, so the solid quad lands in the same batch
    // and starts at vertex 6.
    list.AddQuad(nullptr, {0, 0}, {5, 5}, {0, 0, 1, 1}, {1, 1, 1, 0.5f});  // a see-through quad before it
    c.add(list);
    std::vector<UiCover> rects{UiCover{}};  // stale: must be replaced
    list.Covers(rects);
    if (c.hides) {
      ASSERT_EQ(rects.size(), 1u) << c.what;
      EXPECT_EQ(rects[0].rect, glm::vec4(10, 20, 30, 60)) << c.what;
      EXPECT_EQ(rects[0].first, 6u) << c.what << ": after the quad before it";
    } else {
      EXPECT_TRUE(rects.empty()) << c.what << ": " << rects.size();
    }
  }
}

// A shade under a solid card keeps only what shows around the card, and only a card drawn
// after it hides any of it.
TEST(UiDrawList, ASolidCardCutsItsHoleOnlyFromPlainQuadsDrawnBeforeIt) {
  const glm::vec4 shade(0, 0, 0, 0.75f), solid(0.1f, 0.1f, 0.1f, 1.0f);
  const glm::vec4 window(0, 0, 1280, 720), card(280, 160, 1000, 560);
  // Adds up triangle areas over the vertices from `from` up to but not including `to`. Taking the
  // absolute value makes winding irrelevant, but overlapping triangles are counted twice.
  auto area = [](const std::vector<UiVertex>& v, std::size_t from, std::size_t to) {
    float sum = 0;
    for (std::size_t i = from; i + 2 < to; i += 3) {
      const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
      sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
  };
  auto quad = [](UiDrawList& l, glm::vec4 r, glm::vec4 colour) {
    l.AddQuad(nullptr, {r.x, r.y}, {r.z, r.w}, {0, 0, 0, 0}, colour);
  };
  struct Case {
    const char* what;
    std::function<void(UiDrawList&)> fill;
    float shadeArea;  // what is left of the shade
  };
  // 921600 and 288000 square units, so a shade with the card cut out keeps 633600.
  const float full = 1280.0f * 720.0f, hole = 720.0f * 400.0f;
  const Case cases[] = {
      {"the card over the shade", [&](UiDrawList& l) { quad(l, window, shade); quad(l, card, solid); }, full - hole},
      {"the card in its own batch",
       [&](UiDrawList& l) {
         quad(l, window, shade);
         // The texture differs from the plain quads on both sides, so shade and card end up in
         // batches 0 and 2, and the cut has to work across batches.
         l.AddQuad(std::make_shared<Texture>("icon", 2, 2), {0, 0}, {8, 8}, {0, 0, 1, 1}, glm::vec4(1));
         quad(l, card, solid);
       },
       full - hole},
      {"the card under the shade", [&](UiDrawList& l) { quad(l, card, solid); quad(l, window, shade); }, full},
      {"a see-through card", [&](UiDrawList& l) { quad(l, window, shade); quad(l, card, {0, 0, 0, 0.9f}); }, full},
      {"a rounded shade (its shader works its shape out from its own quads' uvs)",
       [&](UiDrawList& l) {
         quad(l, window, shade);
         l.batches.back().rounded = true;
         quad(l, card, solid);
       },
       full},
      {"a card hanging out of the shade",
       [&](UiDrawList& l) { quad(l, {0, 0, 640, 720}, shade); quad(l, card, solid); }, 640.0f * 720.0f},
  };
  for (const Case& c : cases) {
    UiDrawList list;
    c.fill(list);
    std::vector<UiCover> covers;
    std::vector<UiVertex> out;
    std::vector<std::size_t> counts;
    list.Covers(covers);
    list.VisibleVertices(covers, out, counts);
    // The counts are how a reader of `out` finds where each batch ends, so there must be one per
    // batch and together they must cover every vertex.
    ASSERT_EQ(counts.size(), list.batches.size()) << c.what;
    std::size_t total = 0;
    for (std::size_t n : counts) total += n;
    ASSERT_EQ(total, out.size()) << c.what;
    // What is left of the shade is every vertex of its colour.
    std::vector<UiVertex> shaded;
    // Colour can identify the shade because no other quad in the cases uses it; a new case must
    // keep that true.
    for (const UiVertex& v : out)
      if (v.color == shade) shaded.push_back(v);
    // The tolerance absorbs float rounding: near 921600 neighbouring floats are already 1/16
    // apart.
    EXPECT_NEAR(area(shaded, 0, shaded.size()), c.shadeArea, 1.0f) << c.what;
    // Compares the output without the shade to the source quads that are not shade. The first
    // vertex's colour speaks for its whole quad, which holds because the cases give each quad a
    // single colour.
    EXPECT_NEAR(area(out, 0, out.size()) - area(shaded, 0, shaded.size()), [&] {
      float rest = 0;
      for (const UiBatch& b : list.batches)
        for (std::size_t i = 0; i + 6 <= b.vertices.size(); i += 6)
          if (b.vertices[i].color != shade) rest += area(b.vertices, i, i + 6);
      return rest;
    }(), 1.0f) << c.what << ": everything else as it was";
  }
}

}  // namespace
}  // namespace parkade::test
