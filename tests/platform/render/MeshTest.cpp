/*
 * Checks the geometry of the built-in shapes and of meshes put together from them.
 * ExpectWellFormed holds the rules for a drawable triangle list and is run on each primitive as
 * well as on an appended mesh. The other tests cover bounds, texture coordinates and the faceted
 * flag, including when a mesh that was edited by hand has to be touched before it answers anew.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace parkade::test {
namespace {

struct Primitive {
  const char* name;
  std::function<MeshRef()> make;
  glm::vec3 min, max;
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

// Every triangle must wind counter-clockwise seen from the side its normals point to, or
// back-face culling hides the outside of the shape.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
  // These index checks come first because the loops below use the indices to reach into vertices.
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex& a = m.vertices[m.indices[t]];
    const MeshVertex& b = m.vertices[m.indices[t + 1]];
    const MeshVertex& c = m.vertices[m.indices[t + 2]];
    // The cross product points to the side from which a, b, c run counter-clockwise. With a
    // (0,0,0), b (1,0,0), c (0,1,0) it is (0,0,1), so normals along +z give a dot of 3; swapping b
    // and c gives -3 and fails.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // a sliver at a sphere's pole
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << what << " triangle " << t / 3;
  }
}

TEST_P(Primitives, UnitSizedCentredUnitNormalsAndOutwardWinding) {
  const Primitive& p = GetParam();
  const MeshRef m = p.make();
  ExpectWellFormed(*m, p.name);
  const glm::vec3 lo = m->boundsMin(), hi = m->boundsMax();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], p.min[k], 1e-4f) << p.name << " axis " << k;
    EXPECT_NEAR(hi[k], p.max[k], 1e-4f) << p.name << " axis " << k;
  }
}

// The bounds are those of the real corners, not of an ideal circle. A cylinder of 3 has corners at
// 0, 120 and 240 degrees on a radius of 0.5, so x runs from -0.25 to 0.5 and z reaches 0.5 * sin
// 120 = 0.433. The plane has no thickness, so both its y bounds are 0.
INSTANTIATE_TEST_SUITE_P(
    Mesh, Primitives,
    ::testing::Values(Primitive{"box", [] { return Mesh::Box(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Primitive{"cylinder", [] { return Mesh::Cylinder(12); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      Primitive{"cylinder of 3", [] { return Mesh::Cylinder(3); }, {-0.25f, -0.5f, -0.433f}, {0.5f, 0.5f, 0.433f}},
                      Primitive{"plane", [] { return Mesh::Plane(4.0f); }, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      Primitive{"sphere", [] { return Mesh::Sphere(16); }, glm::vec3(-0.5f), glm::vec3(0.5f)}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest allows only letters, digits and underscores in a parameter name, so "cylinder
      // of 3" becomes "cylinder_of_3".
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(Mesh, PlaneTilesItsTextureCoordinates) {
  // The argument counts texture repeats and not metres: the plane stays one unit wide while u and
  // v run up to 5.
  const MeshRef m = Mesh::Plane(5.0f);
  float maxU = 0, maxV = 0;
  for (const MeshVertex& v : m->vertices) {
    maxU = std::max(maxU, v.uv.x);
    maxV = std::max(maxV, v.uv.y);
  }
  EXPECT_FLOAT_EQ(maxU, 5.0f);
  EXPECT_FLOAT_EQ(maxV, 5.0f);
}

TEST(Mesh, AppendPlacesPartsAndKeepsThemWellFormed) {
  Mesh car;
  const auto v0 = car.version();
  const glm::mat4 body = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.6f, 0}), {1.8f, 0.7f, 4.2f});
  car.Append(*Mesh::Box(), body);
  // A mirrored part (the far-side wheel made from the near one) must still face outwards.
  const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1.0f), {0.9f, 0.35f, 1.3f}), {-0.3f, 0.7f, 0.7f});
  const std::size_t before = car.vertices.size();
  car.Append(*Mesh::Cylinder(8), mirrored);
  // The -0.3 scale mirrors the part, which turns counter-clockwise triangles clockwise. This
  // passes only if Append makes up for that and also brings the normals back to unit length after
  // the uneven scale.
  ExpectWellFormed(car, "car");
  EXPECT_GT(car.version(), v0) << "the renderer must upload the grown mesh";
  for (std::size_t t = car.indices.size() - 3; t < car.indices.size(); ++t)
    EXPECT_GE(car.indices[t], before) << "the second part's indices are offset";
  // The wheel gives the lowest y, 0.35 - 0.7 / 2 = 0, and the largest x, 0.9 + 0.3 / 2 = 1.05; the
  // body gives the largest z, 4.2 / 2 = 2.1.
  EXPECT_NEAR(car.boundsMin().y, 0.0f, 1e-5f);
  EXPECT_NEAR(car.boundsMax().z, 2.1f, 1e-5f);
  EXPECT_NEAR(car.boundsMax().x, 1.05f, 1e-5f);
}

TEST(Mesh, AnEmptyMeshHasAZeroBox) {
  Mesh m;
  EXPECT_EQ(m.boundsMin(), glm::vec3(0.0f));
  EXPECT_EQ(m.boundsMax(), glm::vec3(0.0f));
}

// A faceted mesh is lit once a face; a curved one lit that way would show its facets.
TEST(Mesh, OnlyMeshesOfFlatFacesAreFaceted) {
  auto bentBox = [] {
    MeshRef m = Mesh::Box();
    // Only a normal changes and the corners stay in place, so faceted must go by the normals. No
    // Touch is needed, as nobody has asked this mesh for the answer yet.
    m->vertices[m->indices[0]].normal = glm::normalize(glm::vec3(1.0f, 0.1f, 0.0f));
    return m;
  };
  auto boxes = [] {
    auto m = std::make_shared<Mesh>();
    m->Append(*Mesh::Box(), glm::mat4(1.0f));
    m->Append(*Mesh::Plane(), glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(1, 0, 0)));
    return m;
  };
  const struct {
    const char* what;
    std::function<MeshRef()> make;
    bool faceted;
  } cases[] = {{"box", [] { return Mesh::Box(); }, true},
               {"plane", [] { return Mesh::Plane(3.0f); }, true},
               {"box and a turned plane", boxes, true},
               {"cylinder", [] { return Mesh::Cylinder(12); }, false},
               {"sphere", [] { return Mesh::Sphere(8); }, false},
               {"box with one corner bent", bentBox, false}};
  for (const auto& c : cases) EXPECT_EQ(c.make()->faceted(), c.faceted) << c.what;

  // The answer follows a change once it is touched, and outlives the freed lists.
  MeshRef m = Mesh::Box();
  ASSERT_TRUE(m->faceted());
  m->vertices[m->indices[1]].normal = glm::vec3(0, 1, 0);
  m->Touch();
  EXPECT_FALSE(m->faceted()) << "after a change";
  m->vertices[m->indices[1]].normal = m->vertices[m->indices[0]].normal;
  m->Touch();
  // faceted is not asked between the Touch and this call, so the new answer has to be worked out
  // before the lists go. The last answer given was false, so a stale one would show.
  m->ReleaseLists();
  EXPECT_TRUE(m->faceted()) << "once its lists are freed";
}

}  // namespace
}  // namespace parkade::test
