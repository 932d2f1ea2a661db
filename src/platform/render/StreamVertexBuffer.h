#pragma once
// StreamVertexBuffer: a vertex array and buffer refilled every frame (the UI list, confetti).
// The buffer grows to twice the largest upload seen, so steady frames never reallocate.
#include <cstddef>
#include <initializer_list>

namespace parkade {

struct VertexAttribute {
  int components;      // floats in this attribute
  std::size_t offset;  // byte offset inside one vertex
};

class StreamVertexBuffer {
 public:
  // Attribute i of the list is shader location i.
  StreamVertexBuffer(std::size_t stride, std::initializer_list<VertexAttribute> attributes);
  ~StreamVertexBuffer();
  StreamVertexBuffer(const StreamVertexBuffer&) = delete;
  StreamVertexBuffer& operator=(const StreamVertexBuffer&) = delete;

  void Bind() const;
  // Replaces the contents; the buffer must be bound.
  void Upload(const void* data, std::size_t bytes);

 private:
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace parkade
