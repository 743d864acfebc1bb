/*
 * Builds GL programs from sources that carry no #version line of their own. Program compiles the
 * vertex and then the fragment stage through Stage, which puts Prefix's lines in front of each
 * source, and links them. Log fetches the driver's text at whichever step fails, and it travels
 * back through `why`. A GL context must be current throughout, since it also decides the prefix.
 */
#include "app/window/GlShaders.h"

#include <vector>

namespace GlShaders {

namespace {

constexpr const char* kDesktop = "#version 330 core\n";
// Shadow samplers have no default precision in ES; high precision keeps depth comparisons true.
constexpr const char* kEs =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

std::string Log(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating zero. With no log the buffer still holds one zero byte, so
  // the result is an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Stage(GLenum kind, const char* source, std::string& why) {
  const GLuint shader = glCreateShader(kind);
  // GL joins the two strings as one source. The prefix has to be first because #version must
  // precede everything but comments and blank space.
  const char* parts[] = {Prefix(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    why = (kind == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + Log(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

const char* Prefix() {
  return epoxy_is_desktop_gl() ? kDesktop : kEs;
}

GLuint Program(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& why) {
  std::string problem;
  const GLuint vs = Stage(GL_VERTEX_SHADER, vertexSource, problem);
  // A failed vertex stage skips this one, so `problem` keeps the first log and is not overwritten.
  const GLuint fs = vs ? Stage(GL_FRAGMENT_SHADER, fragmentSource, problem) : 0;
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      problem = "link: " + Log(program, true);
      glDeleteProgram(program);
      program = 0;
    }
  }
  // A linked program keeps its attached shaders alive: deletion only marks them, and GL frees them
  // together with the program. After a failed link the program is already gone, so they go at
  // once.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program) why = std::string("the ") + name + " shader did not build: " + problem;
  return program;
}

}  // namespace GlShaders
