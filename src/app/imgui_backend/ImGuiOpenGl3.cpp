// ImGui's OpenGL 3 renderer, as Debian ships it, with its functions reached through epoxy (the
// loader the rest of our drawing uses) instead of the small loader bundled with it.
#include <epoxy/gl.h>

#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include IMGUI_OPENGL3_BACKEND_SOURCE
