#pragma once
// MeshKit: the few helpers the car meshes are built with. Triangles take their winding from
// their corners' normals (counter-clockwise seen from the side the normals point to), so
// generated surfaces need no hand-ordered corners.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace parkade::meshkit {

inline void Tri(Mesh& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
  if (glm::dot(face, face) < 1e-12f) return;
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const bool flip = glm::dot(face, a.normal + b.normal + c.normal) < 0.0f;
  m.vertices.push_back(a);
  m.vertices.push_back(flip ? c : b);
  m.vertices.push_back(flip ? b : c);
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

inline void Quad(Mesh& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
  Tri(m, a, b, c);
  Tri(m, a, c, d);
}

inline void BoxInto(Mesh& m, glm::vec3 centre, glm::vec3 size) {
  static const MeshRef unit = Mesh::Box();
  m.Append(*unit, glm::scale(glm::translate(glm::mat4(1.0f), centre), size));
}

}  // namespace parkade::meshkit
