#pragma once
// VertexWeld: a mesh's GL copy with every vertex stored once. The builders emit each triangle
// with corners of its own, so a smooth surface repeats each corner for every triangle round
// it; software GL shades each stored vertex an index reaches, so the repeats cost vertex
// shading and fetch on the main thread. Only corners equal in every byte are merged, so the
// triangles and what they draw stay exactly as built.
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace parkade {

class VertexWeld {
 public:
  // `vertices` and `indices` as the mesh's, each distinct vertex once, in the order the
  // indices first reach them (vertices no index reaches are left out).
  static void Weld(const Mesh& mesh, std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices);
};

}  // namespace parkade
