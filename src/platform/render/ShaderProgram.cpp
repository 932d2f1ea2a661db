/*
 * Compiles two stages, links them and owns the resulting program; construction, use and
 * destruction all need a current GL context. A stage that does not compile, or a failed link,
 * throws with GL's log. The constructor deletes what it made before throwing, because the
 * destructor does not run for an object that was never finished.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <stdexcept>

namespace parkade {

namespace {

// GL's length counts the closing null, so the text returned ends in one; a length of 0 still gives
// one character.
std::string Log(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Read before the delete, which takes the log with it.
    const std::string log = Log(s, false);
    glDeleteShader(s);
    throw std::runtime_error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log);
  }
  return s;
}

}  // namespace

std::string ShaderProgram::WithVersion(std::string_view body, bool gles) {
  // GLSL wants the version line first. ES also has no default precision for floats in fragment
  // shaders, nor for shadow samplers, so they are set here.
  std::string prefix = gles ? "#version 300 es\n"
                              "precision highp float;\n"
                              "precision highp int;\n"
                              "precision highp sampler2D;\n"
                              "precision highp sampler2DShadow;\n"
                            : "#version 330 core\n";
  return prefix + std::string(body);
}

ShaderProgram::ShaderProgram(std::string name, std::string_view vertex, std::string_view fragment,
                             bool gles)
    : name_(std::move(name)) {
  GLuint vs = Compile(name_, GL_VERTEX_SHADER, WithVersion(vertex, gles));
  GLuint fs = 0;
  try {
    fs = Compile(name_, GL_FRAGMENT_SHADER, WithVersion(fragment, gles));
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = Log(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error("shader " + name_ + " does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Locations are fixed once linked, so they can be kept. A name the program does not use gives -1,
// which is kept too and which glUniform calls ignore.
int ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace parkade
