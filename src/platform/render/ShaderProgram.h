#pragma once
// ShaderProgram: a linked GL program. Sources are written without a #version line, in the
// common ground of GLSL 3.30 and GLSL ES 3.00; the prefix for the context's flavour is added
// here (the ES one also sets precisions).
#include <string>
#include <string_view>
#include <unordered_map>

namespace parkade {

class ShaderProgram {
 public:
  // Throws std::runtime_error naming the program and quoting the compiler's log.
  ShaderProgram(std::string name, std::string_view vertex, std::string_view fragment, bool gles);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  int Uniform(const char* name);  // -1 when the program has no such uniform
  unsigned id() const { return program_; }

  static std::string WithVersion(std::string_view body, bool gles);

 private:
  std::string name_;
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace parkade
