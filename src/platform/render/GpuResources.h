#pragma once
// GpuResources: the GL copies of meshes and textures, uploaded on first use and again when
// their version changes. Entries are matched to their owners through weak pointers, so a new
// mesh at a freed one's address is never mistaken for it; Sweep frees the copies of owners
// that are gone. Needs the GL context current, destruction included.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

namespace parkade {

class Mesh;
class Texture;

class GpuResources {
 public:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;  // packed copies have no vertex array of their own
    int indexCount = 0;
    std::size_t bytes = 0;  // of vertex and index data handed to GL
    unsigned indexType = 0x1405;  // GL_UNSIGNED_INT; GL_UNSIGNED_SHORT for packed copies that fit
    bool uv = true;  // false: a packed copy without texture coordinates
    // Packed copies of meshes that fit a PositionGrid store 16-bit positions; the shader
    // takes them back to the mesh's own through this scale and offset (1 and 0 for floats).
    bool shortPositions = false;
    glm::vec3 positionScale{1.0f}, positionOffset{0.0f};
  };
  // A unit normal in GL's signed 10:10:10:2 layout (x in the low bits, w zero).
  static std::uint32_t PackNormal(glm::vec3 n);
  GpuResources() = default;
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  // `uvUsed` false: a draw-only mesh's first copy leaves its texture coordinates out (a third
  // of its bytes), for a mesh that is never drawn with a texture.
  const MeshBuffers& MeshFor(const std::shared_ptr<Mesh>& mesh, bool uvUsed = true);
  // Makes the copy's vertices and indices the ones the next draw reads. Packed copies share
  // one vertex array, pointed at their buffers here: the driver keeps a vertex array's state
  // in about 2 KB, and the city has thousands of chunks.
  void Bind(const MeshBuffers& b);  unsigned TextureFor(const std::shared_ptr<Texture>& texture);  // null: white
  void Sweep();
  // Once a frame: when the CPU copies freed after uploads add up to a few megabytes, hands the
  // freed heap pages back to the system. The city frees its meshes chunk by chunk as they
  // first show, and the holes they leave would otherwise stay resident beside their GL copies.
  void ReturnFreedHeap();
  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }
  std::uint64_t uploads() const { return uploads_; }
  // Bytes of the mesh and texture data (mip levels included) the live GL copies hold: what a
  // software GL driver keeps in ordinary memory for them.
  std::size_t bytes() const { return bytes_; }

 private:
  struct MeshEntry {
    std::weak_ptr<Mesh> owner;
    std::uint64_t version = ~0ull;
    MeshBuffers buffers;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> owner;
    std::uint64_t version = ~0ull;
    unsigned id = 0;
    std::size_t bytes = 0;
  };
  void Upload(const Mesh& mesh, MeshBuffers& b);
  void UploadPacked(const Mesh& mesh, MeshBuffers& b, bool uvUsed);
  void Upload(const Texture& texture, TextureEntry& e);
  static std::size_t UploadMipLevels(const Texture& texture, bool grey);
  static bool Grey(const Texture& texture);
  static void SetGreySwizzle(bool grey);
  static void TexImage(int level, int width, int height, const std::uint8_t* rgba, bool grey);
  static void SetLodBias(float bias);
  void Free(MeshBuffers& b);
  unsigned PackedVao();
  void Free(TextureEntry& e);

  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::uint64_t uploads_ = 0;
  std::size_t freedBytes_ = 0;
  std::size_t bytes_ = 0;
  unsigned packedVao_ = 0;
};

}  // namespace parkade
