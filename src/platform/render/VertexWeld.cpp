/*
 * Merges byte-equal vertices in one walk over the indices: a remap table answers an index met
 * before, and a hash map answers equal corners stored under different indices. The output vectors
 * must not be the mesh's own, since they are cleared first.
 */
#include "platform/render/VertexWeld.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

namespace parkade {

static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "a vertex's bytes are its values, no padding");

void VertexWeld::Weld(const Mesh& mesh, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  vertices.reserve(mesh.vertices.size());
  indices.reserve(mesh.indices.size());
  // Keyed by the vertex's bytes: -0 and +0 stay apart, as the driver would see them.
  std::unordered_map<std::string_view, std::uint32_t> seen;
  seen.reserve(mesh.vertices.size());
  std::vector<std::uint32_t> remap(mesh.vertices.size(), ~0u);
  for (const std::uint32_t i : mesh.indices) {
    if (remap[i] == ~0u) {
      const std::string_view key(reinterpret_cast<const char*>(&mesh.vertices[i]), sizeof(MeshVertex));
      // With two vertices stored, a new corner gets index 2; an equal one keeps the index already
      // mapped.
      const auto [it, added] = seen.emplace(key, static_cast<std::uint32_t>(vertices.size()));
      if (added) vertices.push_back(mesh.vertices[i]);
      remap[i] = it->second;
    }
    indices.push_back(remap[i]);
  }
}

}  // namespace parkade
