#include "platform/render/GpuResources.h"

#include "platform/render/GlApi.h"
#include "platform/render/MipChain.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/Mesh.h"
#include "platform/render/PositionGrid.h"
#include "platform/render/Texture.h"
#include "platform/render/VertexWeld.h"

namespace parkade {

GpuResources::~GpuResources() {
  for (auto& [key, e] : meshes_) Free(e.buffers);
  for (auto& [key, e] : textures_) Free(e);
  if (packedVao_) glDeleteVertexArrays(1, &packedVao_);
}

const GpuResources::MeshBuffers& GpuResources::MeshFor(const std::shared_ptr<Mesh>& mesh, bool uvUsed) {
  MeshEntry& e = meshes_[mesh.get()];
  const bool same = e.owner.lock() == mesh;
  if (!same || e.version != mesh->version()) {
    e.owner = mesh;
    e.version = mesh->version();
    // A draw-only mesh whose vertices are gone keeps the copy it has.
    if (!mesh->drawOnly) {
      Upload(*mesh, e.buffers);
    } else if (!same || !mesh->vertices.empty()) {
      UploadPacked(*mesh, e.buffers, uvUsed);
      freedBytes_ += mesh->vertices.capacity() * sizeof(MeshVertex) + mesh->indices.capacity() * sizeof(std::uint32_t);
      mesh->ReleaseLists();
    }
  }
  return e.buffers;
}

std::uint32_t GpuResources::PackNormal(glm::vec3 n) {
  auto ten = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(glm::clamp(v, -1.0f, 1.0f) * 511.0f))) & 0x3FFu;
  };
  return ten(n.x) | ten(n.y) << 10 | ten(n.z) << 20;
}

unsigned GpuResources::TextureFor(const std::shared_ptr<Texture>& texture) {
  const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
  t->PaintNow();
  TextureEntry& e = textures_[t.get()];
  if (e.owner.lock() != t || e.version != t->version()) {
    e.owner = t;
    e.version = t->version();
    Upload(*t, e);
  }
  return e.id;
}

void GpuResources::ReturnFreedHeap() {
  // Worth a walk of the heap only after a few megabytes were given back.
  constexpr std::size_t kTrimAfter = 2u << 20;
  if (freedBytes_ < kTrimAfter) return;
  freedBytes_ = 0;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void GpuResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second.buffers);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

// The mesh's vertex array bound with `bytes` of vertex data in its buffer and its index buffer
// bound, ready for the indices and the attribute layout.
// `vao` is the mesh's own vertex array, or the packed copies' shared one.
void BindWithVertices(GpuResources::MeshBuffers& b, unsigned vao, const void* data, std::size_t bytes) {
  if (!b.vbo) {
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
  }
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
  b.bytes = bytes;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
}

// 16-bit indices where every one of `vertexCount` vertices can be reached with them and the
// caller allows it.
void UploadIndices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount,
                   GpuResources::MeshBuffers& b, bool shortWhereTheyFit) {
  if (shortWhereTheyFit && vertexCount <= 0x10000) {
    const std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)),
                 shorts.data(), GL_STATIC_DRAW);
    b.indexType = GL_UNSIGNED_SHORT;
    b.bytes += shorts.size() * sizeof(std::uint16_t);
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    b.indexType = GL_UNSIGNED_INT;
    b.bytes += indices.size() * sizeof(std::uint32_t);
  }
  b.indexCount = static_cast<int>(indices.size());
}

void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t stride,
               std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

struct Packed {
  glm::vec3 position;
  std::uint32_t normal;
  glm::vec2 uv;  // left out of the copies of meshes never drawn textured
};
// The same with the position in steps of the mesh's PositionGrid (the fourth is padding).
struct PackedShort {
  std::array<std::uint16_t, 4> position;
  std::uint32_t normal;
  glm::vec2 uv;
};

// The packed layout read from the vertex buffer bound now. Without texture coordinates the
// shader's are read from the position (nothing samples a texture with them): every draw then
// reads the same three arrays, and GL has no constant attribute to supply.
template <typename V>
void PackedAttributes(bool uv, GLenum positionType) {
  const std::size_t stride = uv ? sizeof(V) : offsetof(V, uv);
  Attribute(0, 3, positionType, GL_FALSE, stride, offsetof(V, position));
  Attribute(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, offsetof(V, normal));
  if (uv) Attribute(2, 2, GL_FLOAT, GL_FALSE, stride, offsetof(V, uv));
  else Attribute(2, 2, positionType, GL_FALSE, stride, offsetof(V, position));
}

void PackedAttributes(const GpuResources::MeshBuffers& b) {
  if (b.shortPositions) PackedAttributes<PackedShort>(b.uv, GL_UNSIGNED_SHORT);
  else PackedAttributes<Packed>(b.uv, GL_FLOAT);
}

// The vertices in the packed layout `V`, `stride` bytes each (its texture coordinates left
// out where the stride ends before them).
template <typename V, typename Position>
std::vector<std::uint8_t> PackVertices(const Mesh& mesh, std::size_t stride, Position position) {
  std::vector<std::uint8_t> out(mesh.vertices.size() * stride);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const MeshVertex& v = mesh.vertices[i];
    const V p{position(v.position), GpuResources::PackNormal(v.normal), v.uv};
    std::memcpy(out.data() + i * stride, &p, stride);
  }
  return out;
}

}  // namespace

void GpuResources::Bind(const MeshBuffers& b) {
  if (b.vao) {
    glBindVertexArray(b.vao);
    return;
  }
  glBindVertexArray(PackedVao());
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  PackedAttributes(b);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
}

unsigned GpuResources::PackedVao() {
  if (!packedVao_) glGenVertexArrays(1, &packedVao_);
  return packedVao_;
}

void GpuResources::Upload(const Mesh& mesh, MeshBuffers& b) {
  ++uploads_;
  bytes_ -= b.bytes;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  VertexWeld::Weld(mesh, vertices, indices);
  if (!b.vao) glGenVertexArrays(1, &b.vao);
  b.shortPositions = false;
  b.positionScale = glm::vec3(1.0f);
  b.positionOffset = glm::vec3(0.0f);
  BindWithVertices(b, b.vao, vertices.data(), vertices.size() * sizeof(MeshVertex));
  UploadIndices(indices, vertices.size(), b, false);
  Attribute(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, position));
  Attribute(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  Attribute(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  glBindVertexArray(0);
  bytes_ += b.bytes;
}

void GpuResources::UploadPacked(const Mesh& mesh, MeshBuffers& b, bool uvUsed) {
  ++uploads_;
  bytes_ -= b.bytes;
  glm::vec3 lo(0.0f), hi(0.0f);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    lo = i ? glm::min(lo, mesh.vertices[i].position) : mesh.vertices[i].position;
    hi = i ? glm::max(hi, mesh.vertices[i].position) : mesh.vertices[i].position;
  }
  const std::optional<PositionGrid> grid = PositionGrid::Fit(lo, hi);
  std::vector<std::uint8_t> vertices;
  if (grid) {
    vertices = PackVertices<PackedShort>(mesh, uvUsed ? sizeof(PackedShort) : offsetof(PackedShort, uv),
                                         [&](const glm::vec3& p) {
                                           const auto q = grid->Encode(p);
                                           return std::array<std::uint16_t, 4>{q[0], q[1], q[2], 0};
                                         });
  } else {
    vertices = PackVertices<Packed>(mesh, uvUsed ? sizeof(Packed) : offsetof(Packed, uv),
                                    [](const glm::vec3& p) { return p; });
  }
  b.shortPositions = grid.has_value();
  b.positionScale = grid ? grid->scale : glm::vec3(1.0f);
  b.positionOffset = grid ? grid->offset : glm::vec3(0.0f);
  b.uv = uvUsed;
  BindWithVertices(b, PackedVao(), vertices.data(), vertices.size());
  UploadIndices(mesh.indices, mesh.vertices.size(), b, true);
  glBindVertexArray(0);
  bytes_ += b.bytes;
}

void GpuResources::Upload(const Texture& t, TextureEntry& e) {
  ++uploads_;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool grey = Grey(t);
  SetGreySwizzle(grey);
  TexImage(0, t.width(), t.height(), t.pixels().data(), grey);
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  bytes_ -= e.bytes;
  e.bytes = t.pixels().size() / (grey ? 4 : 1);
  if (t.smooth) {
    e.bytes += UploadMipLevels(t, grey);
    // One mip level per lookup: trilinear blending doubles the cost on software GL.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t.nearestTexels ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.nearestTexels ? GL_NEAREST : GL_LINEAR);
    SetLodBias(t.nearestTexels ? 0.5f : 0.0f);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  bytes_ += e.bytes;
}

// An opaque grey picture (the asphalt, concrete) is kept as one byte a texel and read back as
// grey, opaque, through the texture's swizzle: a quarter of the memory, and a software GL's
// lookups fetch one byte where they fetched four. (WebGL has no swizzle.)
bool GpuResources::Grey(const Texture& t) {
#ifdef __EMSCRIPTEN__
  (void)t;
  return false;
#else
  const std::vector<std::uint8_t>& p = t.pixels();
  for (std::size_t i = 0; i + 3 < p.size(); i += 4)
    if (p[i + 1] != p[i] || p[i + 2] != p[i] || p[i + 3] != 255) return false;
  return !p.empty();
#endif
}

void GpuResources::SetGreySwizzle(bool grey) {
#ifndef __EMSCRIPTEN__
  // Set either way: a picture painted in colour later comes back through the same texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, grey ? GL_RED : GL_GREEN);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, grey ? GL_RED : GL_BLUE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, grey ? GL_ONE : GL_ALPHA);
#else
  (void)grey;
#endif
}

void GpuResources::TexImage(int level, int width, int height, const std::uint8_t* rgba, bool grey) {
  if (!grey) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return;
  }
  std::vector<std::uint8_t> red(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i < red.size(); ++i) red[i] = rgba[4 * i];
  glTexImage2D(GL_TEXTURE_2D, level, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
}

// Nearest texels from a level half a step coarser than the rounded one: a pixel then spans at
// most one texel, so none is skipped and the grain does not crawl as the view moves. (ES 3 has
// no bias setting; there the level is the rounded one.)
void GpuResources::SetLodBias(float bias) {
#ifndef __EMSCRIPTEN__
  if (epoxy_is_desktop_gl()) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, bias);
#else
  (void)bias;
#endif
}

std::size_t GpuResources::UploadMipLevels(const Texture& t, bool grey) {
  std::size_t bytes = 0;
  MipLevel level{t.width(), t.height(), {}};
  const std::uint8_t* above = t.pixels().data();
  for (int index = 1; level.width > 1 || level.height > 1; ++index) {
    level = MipChain::Halve(above, level.width, level.height);  // grey halves to grey
    TexImage(index, level.width, level.height, level.rgba.data(), grey);
    above = level.rgba.data();
    bytes += level.rgba.size() / (grey ? 4 : 1);
  }
  return bytes;
}

void GpuResources::Free(TextureEntry& e) {
  glDeleteTextures(1, &e.id);
  bytes_ -= e.bytes;
  e = {};
}

void GpuResources::Free(MeshBuffers& b) {
  if (!b.vbo) return;
  bytes_ -= b.bytes;
  glDeleteVertexArrays(1, &b.vao);
  glDeleteBuffers(1, &b.vbo);
  glDeleteBuffers(1, &b.ibo);
  b = {};
}

}  // namespace parkade
