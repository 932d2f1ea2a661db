#include <gtest/gtest.h>

#include <functional>

#include "platform/render/UiDrawList.h"

namespace parkade::test {
namespace {

TEST(UiDrawList, QuadsMergeWhileTextureAndClipMatchAndKeepTheirOrder) {
  UiDrawList list;
  auto atlas = std::make_shared<Texture>("atlas", 4, 4);
  list.AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0, 1, 1}, glm::vec4(1));
  list.AddQuad(nullptr, {10, 0}, {20, 10}, {0, 0, 1, 1}, glm::vec4(1));
  list.AddQuad(atlas, {0, 0}, {5, 5}, {0, 0, 0.5f, 0.5f}, glm::vec4(1));
  list.AddQuad(atlas, {0, 0}, {5, 5}, {0, 0, 1, 1}, glm::vec4(1), {0, 0, 50, 50});
  list.AddQuad(nullptr, {0, 0}, {1, 1}, {0, 0, 1, 1}, glm::vec4(1));  // back to white: a new batch on top
  ASSERT_EQ(list.batches.size(), 4u);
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
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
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
      {"one corner see-through",
       [&](UiDrawList& l) {
         l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid);
         l.batches.back().vertices.back().color.a = 0.5f;
       },
       false},
      {"a turned quad",
       [&](UiDrawList& l) {
         l.AddQuad(nullptr, {10, 20}, {30, 60}, {0, 0, 1, 1}, solid);
         auto& v = l.batches.back().vertices;
         for (auto q = v.end() - 6; q != v.end(); ++q) q->position.x += 0.5f * q->position.y;
       },
       false},
  };
  for (const Case& c : cases) {
    UiDrawList list;
    list.AddQuad(nullptr, {0, 0}, {5, 5}, {0, 0, 1, 1}, {1, 1, 1, 0.5f});  // a see-through quad before it
    c.add(list);
    std::vector<glm::vec4> rects{glm::vec4(-1.0f)};  // stale: must be replaced
    list.OpaqueRects(rects);
    if (c.hides) {
      ASSERT_EQ(rects.size(), 1u) << c.what;
      EXPECT_EQ(rects[0], glm::vec4(10, 20, 30, 60)) << c.what;
    } else {
      EXPECT_TRUE(rects.empty()) << c.what << ": " << rects.size();
    }
  }
}

}  // namespace
}  // namespace parkade::test
