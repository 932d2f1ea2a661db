// The city's merged meshes: a chunk's renderers come out in the order the builders first used
// their materials, whatever the materials' addresses, so every build of the city is the same;
// pieces above a split height or facing away from the sun go into meshes of their own, which
// take no shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/city/CityMeshes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

std::vector<std::string> MaterialsAsBuilt(const std::vector<MaterialRef>& useOrder) {
  CityMeshes meshes;
  meshes.At({0.0f, 0.0f});
  for (const MaterialRef& m : useOrder) meshes.Flat(m, {{0, 0}, {1, 0}, {1, 1}}, 0.0f, 1.0f);
  GameObject* root = GameObject::Create("Root");
  meshes.Build(*root, "Streets");
  std::vector<std::string> names;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) names.push_back(r->material->name);
  return names;
}

TEST(CityMeshes, AChunkListsItsMaterialsInTheOrderOfFirstUse) {
  Engine engine;
  const MaterialRef a = Material::Create("A", glm::vec4(1.0f)), b = Material::Create("B", glm::vec4(1.0f)),
                    c = Material::Create("C", glm::vec4(1.0f));
  // Every order of three materials: an order by address fits at most one of them.
  const std::vector<std::vector<MaterialRef>> orders = {{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}};
  for (const auto& order : orders) {
    std::vector<std::string> want;
    for (const MaterialRef& m : order) want.push_back(m->name);
    // Used again after the first time: the place stays the first use's.
    std::vector<MaterialRef> uses = order;
    uses.push_back(order.back());
    uses.push_back(order.front());
    EXPECT_EQ(MaterialsAsBuilt(uses), want);
  }
}

// Walls cut at the split: what is above goes into a mesh of its own (the renderer can tell
// from its box that no low caster's shadow reaches it), and the texture runs on across the cut.
TEST(CityMeshes, PiecesAboveTheSplitHaveMeshesOfTheirOwnAndACutWallsTextureRunsOn) {
  Engine engine;
  const MaterialRef wall = Material::Create("Wall", glm::vec4(1.0f));
  struct Case {
    const char* what;
    float y0, y1;
    std::vector<std::pair<float, float>> spans;  // each mesh's lowest and highest point
  };
  const Case cases[] = {{"below the cut", 0.0f, 6.0f, {{0.0f, 6.0f}}},
                        {"up to the cut", 0.0f, 9.0f, {{0.0f, 9.0f}}},
                        {"across it", 0.0f, 20.0f, {{0.0f, 9.0f}, {9.0f, 20.0f}}},
                        {"from the cut", 9.0f, 20.0f, {{9.0f, 20.0f}}},
                        {"above it", 12.0f, 20.0f, {{12.0f, 20.0f}}}};
  const glm::vec2 tile(2.0f, 3.0f);
  const float v0 = 1.5f;  // metres up the texture at the wall's foot
  for (const Case& c : cases) {
    CityMeshes meshes;
    meshes.SplitAt(9.0f, 0.0f);
    meshes.At({0.0f, 0.0f});
    meshes.Wall(wall, {0, 0}, {4, 0}, c.y0, c.y1, tile, 0.0f, v0);
    GameObject* root = GameObject::Create("Root");
    meshes.Build(*root, "Buildings");
    std::vector<std::pair<float, float>> spans;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
      spans.push_back({r->mesh->boundsMin().y, r->mesh->boundsMax().y});
      // Wherever a corner lies, its v is that of one uncut wall: no seam at the cut.
      for (const MeshVertex& v : r->mesh->vertices)
        EXPECT_FLOAT_EQ(v.uv.y, (v0 + v.position.y - c.y0) / tile.y) << c.what << ", corner at " << v.position.y;
    }
    EXPECT_EQ(spans, c.spans) << c.what;
    Destroy(root);
  }
}

// Too little above the cut for a mesh of its own: it stays with what is below.
TEST(CityMeshes, TooLittleAboveTheCutStaysWithWhatIsBelow) {
  Engine engine;
  const MaterialRef wall = Material::Create("Wall", glm::vec4(1.0f));
  for (float minArea : {40.0f, 50.0f}) {  // the wall is 4 m long, 11 m of it above the cut: 44 m²
    CityMeshes meshes;
    meshes.SplitAt(9.0f, minArea);
    meshes.At({0.0f, 0.0f});
    meshes.Wall(wall, {0, 0}, {4, 0}, 0.0f, 20.0f, {1.0f, 1.0f});
    GameObject* root = GameObject::Create("Root");
    meshes.Build(*root, "Buildings");
    const auto renderers = root->GetComponentsInChildren<MeshRenderer>(true);
    std::size_t triangles = 0;
    for (const MeshRenderer* r : renderers) triangles += r->mesh->triangleCount();
    EXPECT_EQ(renderers.size(), minArea < 44.0f ? 2u : 1u) << minArea;
    EXPECT_EQ(triangles, 4u) << "both halves drawn, " << minArea;
    Destroy(root);
  }
}

// A sun low in the west (shining along +x and down): a wall facing away from it is in its own
// shade and takes no shadows; one it lights, or grazes, keeps them below the cut.
TEST(CityMeshes, WallsFacingAwayFromTheSunTakeNoShadows) {
  Engine engine;
  const MaterialRef wall = Material::Create("Wall", glm::vec4(1.0f));
  const glm::vec3 west(1.0f, -1.0f, 0.0f);
  struct Case {
    const char* what;
    glm::vec3 sun;
    glm::vec2 p, q;  // the wall faces right of p -> q
    float top;
    std::vector<bool> receives;  // each renderer's, lowest first
  };
  const Case cases[] = {{"facing the sun", west, {0, 4}, {0, 0}, 6.0f, {true}},
                        {"facing away", west, {0, 0}, {0, 4}, 6.0f, {false}},
                        {"grazed (south)", west, {4, 0}, {0, 0}, 6.0f, {true}},
                        {"grazed (north)", west, {0, 0}, {4, 0}, 6.0f, {true}},
                        {"facing away, no sun given", glm::vec3(0.0f), {0, 0}, {0, 4}, 6.0f, {true}},
                        {"facing the sun, across the cut", west, {0, 4}, {0, 0}, 20.0f, {true, false}},
                        {"facing away, across the cut: one mesh", west, {0, 0}, {0, 4}, 20.0f, {false}}};
  for (const Case& c : cases) {
    CityMeshes meshes;
    meshes.SplitAt(9.0f, 0.0f);
    meshes.ShadeFacingAway(c.sun);
    meshes.At({0.0f, 0.0f});
    meshes.Wall(wall, c.p, c.q, 0.0f, c.top, {1.0f, 1.0f});
    GameObject* root = GameObject::Create("Root");
    meshes.Build(*root, "Buildings");
    auto renderers = root->GetComponentsInChildren<MeshRenderer>(true);
    std::sort(renderers.begin(), renderers.end(),
              [](const MeshRenderer* a, const MeshRenderer* b) { return a->mesh->boundsMin().y < b->mesh->boundsMin().y; });
    std::vector<bool> receives;
    std::size_t triangles = 0;
    for (const MeshRenderer* r : renderers) {
      receives.push_back(r->receiveShadows);
      triangles += r->mesh->triangleCount();
    }
    EXPECT_EQ(receives, c.receives) << c.what;
    EXPECT_EQ(triangles, c.top > 9.0f ? 4u : 2u) << c.what;
    Destroy(root);
  }
}

// A glossy wall turned away from the sun shows no highlight (the sun is behind it): those
// walls are drawn in a matte twin of the material; the walls the sun lights keep the gloss, and
// too little turned away to be worth a mesh stays glossy with them.
TEST(CityMeshes, AGlossyWallTurnedFromTheSunIsMatte) {
  Engine engine;
  const MaterialRef glass = Material::Create("Glass", glm::vec4(1.0f));
  glass->glossiness = 0.7f;
  for (float minArea : {0.0f, 1000.0f}) {
    CityMeshes meshes;
    meshes.SplitAt(9.0f, minArea);
    meshes.ShadeFacingAway({1.0f, -1.0f, 0.0f});
    meshes.At({0.0f, 0.0f});
    meshes.Wall(glass, {0, 4}, {0, 0}, 0.0f, 6.0f, {1.0f, 1.0f});   // lit
    meshes.Wall(glass, {2, 0}, {2, 4}, 0.0f, 6.0f, {1.0f, 1.0f});   // turned away
    meshes.Wall(glass, {3, 0}, {3, 4}, 0.0f, 20.0f, {1.0f, 1.0f});  // turned away, across the cut
    GameObject* root = GameObject::Create("Root");
    meshes.Build(*root, "Buildings");
    std::map<float, std::pair<std::size_t, bool>> byGloss;  // triangles and whether they take shadows
    for (const MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
      auto& [triangles, receives] = byGloss[r->material->glossiness];
      triangles += r->mesh->triangleCount();
      receives = r->receiveShadows;
      if (r->material != glass) {
        EXPECT_EQ(r->material->mainTexture, glass->mainTexture);
      }
    }
    if (minArea == 0.0f) {
      EXPECT_EQ(byGloss, (std::map<float, std::pair<std::size_t, bool>>{{0.1f, {6u, false}}, {0.7f, {2u, true}}}));
    } else {
      EXPECT_EQ(byGloss, (std::map<float, std::pair<std::size_t, bool>>{{0.7f, {8u, true}}}));
    }
    Destroy(root);
  }
}

}  // namespace
}  // namespace parkade
