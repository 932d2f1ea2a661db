#pragma once
// Mesh: triangles in model space. Built by code (boxes, cylinders, planes, and the car bodies
// made from them). Shared between renderers; the GL renderer uploads it once per version.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

class Mesh {
 public:
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Still geometry that is only ever drawn (the city's chunks): its GL copy is packed (normals
  // in ten bits a component, 16-bit indices where they reach) and the vertices and indices
  // here are freed once it is uploaded. Its triangle count and its bounds stay.
  bool drawOnly = false;
  // The triangles it holds, or held before its lists were freed.
  std::size_t triangleCount() const { return indices.empty() ? releasedTriangles_ : indices.size() / 3; }
  // Frees the vertex and index lists (a draw-only mesh, once its GL copy is made).
  void ReleaseLists();

  // Unit primitives centred on the origin: a 1x1x1 box, a cylinder of diameter 1 and height 1
  // along +Y, a 1x1 plane facing +Y (uv tiles `tiles` times), a sphere of diameter 1.
  static std::shared_ptr<Mesh> Box();
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  static std::shared_ptr<Mesh> Plane(float tiles = 1.0f);
  static std::shared_ptr<Mesh> Sphere(int segments = 16);
  // Appends `other` transformed by `m` (to build one mesh from parts).
  void Append(const Mesh& other, const glm::mat4& m);
  // The box around the vertices (a zero box when there are none), or round those it had
  // before its lists were freed.
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  void Touch() { ++version_; }  // after changing vertices or indices (Append does it)
  std::uint64_t version() const { return version_; }
  // Whether each triangle has one normal at all three corners (boxes, planes, tiles): the sun
  // then lights every face evenly, and its light needs working out only once a face. Kept
  // when the lists are freed.
  bool faceted() const;

 private:
  std::uint64_t version_ = 0;
  std::size_t releasedTriangles_ = 0;
  glm::vec3 releasedMin_{0.0f}, releasedMax_{0.0f};
  mutable std::uint64_t facetedVersion_ = ~std::uint64_t{0};  // the version faceted_ holds for
  mutable bool faceted_ = false;
};
using MeshRef = std::shared_ptr<Mesh>;

}  // namespace parkade
