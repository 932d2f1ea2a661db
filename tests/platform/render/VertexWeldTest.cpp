/*
 * Checks that welding a mesh merges identical vertices without changing any triangle. Each case
 * supplies a mesh and the number of vertices expected afterwards; the test then follows every
 * index of the result and compares the vertex it reaches with the one the source index reached.
 * The count alone would not notice indices pointing at the wrong vertex.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/VertexWeld.h"

namespace parkade::test {
namespace {

// Corners given one by one, as the car builders give them: three vertices a triangle.
MeshRef CornersOf(const std::vector<MeshVertex>& corners) {
  // Indices simply run 0, 1, 2 and so on, so nothing is shared before welding, even between equal
  // corners.
  auto m = std::make_shared<Mesh>();
  for (const MeshVertex& v : corners) {
    m->indices.push_back(static_cast<std::uint32_t>(m->vertices.size()));
    m->vertices.push_back(v);
  }
  return m;
}

struct WeldCase {
  const char* what;
  MeshRef mesh;
  std::size_t vertices;  // distinct vertices the welded copy keeps
};

TEST(VertexWeld, KeepsEachDistinctCornerOnceAndEveryTriangleAsBuilt) {
  const glm::vec3 up(0, 1, 0), side(1, 0, 0);
  const MeshVertex a{{0, 0, 0}, up, {0, 0}}, b{{1, 0, 0}, up, {1, 0}}, c{{1, 0, 1}, up, {1, 1}},
      d{{0, 0, 1}, up, {0, 1}};
  MeshVertex bSide = b, cSide = c, cSeam = c, bNegZero = b;
  bSide.normal = cSide.normal = side;
  cSeam.uv = {0, 1};
  // Equal to +0 under ==, but different in its sign bit.
  bNegZero.position.z = -0.0f;
  // Listed but reached by no index.
  MeshRef stray = CornersOf({a, b, c});
  // Added to the vertices only, leaving the indices at 0, 1, 2.
  stray->vertices.push_back(d);
  const WeldCase cases[] = {
      {"a flat quad's two triangles share their edge", CornersOf({a, b, c, a, c, d}), 4},
      {"a hard edge keeps both faces' normals", CornersOf({a, b, c, bSide, cSide, {{2, 1, 0}, side, {0, 0}}}), 6},
      {"a texture seam keeps both coordinates", CornersOf({a, b, c, a, cSeam, d}), 5},
      {"-0 is not merged with +0", CornersOf({a, b, c, a, bNegZero, c}), 4},
      {"a vertex no index reaches is left out", stray, 3},
      {"an indexed mesh keeps its sharing", Mesh::Sphere(8), Mesh::Sphere(8)->vertices.size()},
  };
  for (const WeldCase& k : cases) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    VertexWeld::Weld(*k.mesh, vertices, indices);
    EXPECT_EQ(vertices.size(), k.vertices) << k.what;
    ASSERT_EQ(indices.size(), k.mesh->indices.size()) << k.what;
    for (std::size_t i = 0; i < indices.size(); ++i) {
      ASSERT_LT(indices[i], vertices.size()) << k.what;
      const MeshVertex& want = k.mesh->vertices[k.mesh->indices[i]];
      // Compares bytes, since a float comparison would accept -0 in place of +0.
      EXPECT_EQ(std::memcmp(&vertices[indices[i]], &want, sizeof(MeshVertex)), 0) << k.what << ", corner " << i;
    }
  }
}

}  // namespace
}  // namespace parkade::test
