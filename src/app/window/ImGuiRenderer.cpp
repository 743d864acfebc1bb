/*
 * Owns the GL objects that draw ImGui's output and turns each frame's draw lists into indexed
 * triangle draws. Create builds the shader program, allocates the buffers and uploads the font
 * atlas, whose GL name becomes ImGui's texture id. Render then sets the GL state, uploads one list
 * at a time and walks its commands, reading the texture to bind back from each command.
 * PointVertices moves the attributes whenever a command's vertices start elsewhere. The destructor
 * needs the same GL context current, and clears what Create put into ImGui's IO.
 */
#include "app/window/ImGuiRenderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "app/window/GlShaders.h"

namespace {

// Has no #version line because GlShaders::Program adds it. The locations 0, 1 and 2 must match the
// attribute indices in PointVertices and the loop in Render that enables them.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uAtlas, vUv); }
)";

}  // namespace

std::unique_ptr<ImGuiRenderer> ImGuiRenderer::Create(std::string& why) {
  // From here each early return destroys `r`, whose destructor frees just the objects already
  // made; members still at 0 are skipped.
  std::unique_ptr<ImGuiRenderer> r(new ImGuiRenderer);
  r->program_ = GlShaders::Program("UI", kVertex, kFragment, why);
  if (!r->program_) return nullptr;
  r->projection_ = glGetUniformLocation(r->program_, "uProjection");
  r->atlas_ = glGetUniformLocation(r->program_, "uAtlas");
  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vertices_);
  glGenBuffers(1, &r->indices_);

  ImGuiIO& io = ImGui::GetIO();
  io.BackendRendererName = "redmarch";
  // Long lists keep 16-bit indices: each command says where its vertices start.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  // The font atlas keeps ownership of these pixels, so they are not freed here.
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &r->font_);
  glBindTexture(GL_TEXTURE_2D, r->font_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are tightly packed. The setting is global to the context and stays at 1 afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // ImGui copies this id into the commands that draw text, and Render casts it back to a GL name.
  // It has to be set before the first frame is built.
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(r->font_)));
  if (glGetError() != GL_NO_ERROR) {
    why = "the UI's font atlas could not be uploaded";
    return nullptr;
  }
  return r;
}

ImGuiRenderer::~ImGuiRenderer() {
  if (font_) glDeleteTextures(1, &font_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
  // ImGui may have been shut down first, and GetIO needs a live context. Clearing the id keeps the
  // atlas from naming a deleted texture.
  if (ImGui::GetCurrentContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->SetTexID(nullptr);
    io.BackendRendererName = nullptr;
  }
}

// The vertex attributes read the bound vertex buffer from `firstVertex` on, which stands in for
// a base vertex (not in OpenGL ES 3.0).
void ImGuiRenderer::PointVertices(std::size_t firstVertex) const {
  // With a buffer bound, GL takes the pointer argument as a byte offset. For ImGui's default
  // 20-byte vertex, firstVertex 100 puts the position at 2000, the uv at 2008 and the colour at
  // 2016.
  const auto at = [&](std::size_t field) {
    return reinterpret_cast<const void*>(firstVertex * sizeof(ImDrawVert) + field);
  };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
  // GL_TRUE scales the colour bytes from 0..255 to 0..1, as the shader expects.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        at(offsetof(ImDrawVert, col)));
}

void ImGuiRenderer::Render(const ImDrawData& data) {
  // The viewport and scissor work in framebuffer pixels, while vertices and clip rectangles come
  // in display units; FramebufferScale is the ratio. A window with no area draws nothing, which
  // also keeps the projection below from dividing by zero.
  const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
  const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;

  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Colour uses ordinary alpha blending. Alpha has its own factors so that it accumulates coverage
  // in the target: 0.5 over 0.5 gives 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  // Pixels of the display, y down, onto clip space.
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Stored column by column, so the translation sits in the last four values. For a display 800
  // wide and 600 high at the origin, x = 200 maps to 0.5 - 1 = -0.5, y = 0 to 1 (top) and y = 600
  // to -1.
  const float projection[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                                0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                                0,           1};
  glUseProgram(program_);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
  glUniform1i(atlas_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The index buffer binding is part of the vertex array's state, so the array must be bound
  // before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);

  const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    // Replaces the buffer's whole contents, so a list must be drawn before the next one is
    // uploaded.
    glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
        list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(
        GL_ELEMENT_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
        list.IdxBuffer.Data, GL_STREAM_DRAW);
    // No real offset equals SIZE_MAX, so the first command that draws in each list sets the
    // attribute pointers.
    std::size_t pointedAt = SIZE_MAX;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // The one callback the game's UI could hold asks for this renderer's state again.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - origin.x) * scale.x,
                  y0 = (cmd.ClipRect.y - origin.y) * scale.y;
      const float x1 = (cmd.ClipRect.z - origin.x) * scale.x,
                  y1 = (cmd.ClipRect.w - origin.y) * scale.y;
      // An inverted clip rectangle would give glScissor a negative size, which is a GL error. When
      // the box is valid, the row flip below works like this: at height 600, a clip from y 100 to
      // 150 becomes a box starting at row 450, 50 high.
      if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
      // Scissor boxes count rows from the bottom.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
      if (cmd.VtxOffset != pointedAt) {
        PointVertices(cmd.VtxOffset);
        pointedAt = cmd.VtxOffset;
      }
      // IdxOffset counts indices while GL wants bytes: offset 300 is byte 600 with 16-bit indices.
      // The indices themselves count from the vertex PointVertices was given.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}
