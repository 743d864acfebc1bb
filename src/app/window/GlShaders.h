#pragma once

#include <epoxy/gl.h>

#include <string>

// One set of shader sources for every context the game opens: desktop OpenGL 3.3 core and
// OpenGL ES 3.0. A source is written in the language both share and gets its first lines here,
// chosen by the context current at compile time: "#version 330 core", or "#version 300 es" with
// the precision ES insists on.
namespace GlShaders {

// The lines that open every shader for the current context.
const char* Prefix();

// Compiles and links a program from the two stages. 0 with `why` set (the driver's log, named by
// `name`) when it does not build.
GLuint Program(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& why);

}  // namespace GlShaders
