/*
 * Pairs a vertex array, whose layout is fixed at construction, with a buffer whose storage Upload
 * replaces only when it is too small.
 */
#include "platform/render/StreamVertexBuffer.h"

#include "platform/render/GlApi.h"

namespace parkade {

StreamVertexBuffer::StreamVertexBuffer(std::size_t stride, std::initializer_list<VertexAttribute> attributes) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // Must precede the attribute setup: glVertexAttribPointer records the buffer bound at that
  // moment in the bound vertex array.
  Bind();
  GLuint location = 0;
  for (const VertexAttribute& a : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(a.offset));
    ++location;
  }
  glBindVertexArray(0);
}

StreamVertexBuffer::~StreamVertexBuffer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void StreamVertexBuffer::Bind() const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void StreamVertexBuffer::Upload(const void* data, std::size_t bytes) {
  if (bytes > capacity_) {
    // After an upload of 1000 bytes, 2000 fit; one of 2500 then makes it 5000.
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace parkade
