// The city's merged meshes: a chunk's renderers come out in the order the builders first used
// their materials, whatever the materials' addresses, so every build of the city is the same.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace parkade
