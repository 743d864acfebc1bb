#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

struct ImDrawData;

// Draws ImGui's draw lists with OpenGL: one vertex and one index buffer refilled each frame, the
// font atlas as a texture, each command clipped by the scissor. Written for what desktop OpenGL
// 3.3 and OpenGL ES 3.0 share (GlShaders), so the UI runs unchanged on a phone's GPU; the drawing
// state it changes it sets afresh every frame and leaves blending and scissoring off behind it.
class ImGuiRenderer {
 public:
  // Needs the context current and ImGui's fonts added: the atlas is uploaded here.
  static std::unique_ptr<ImGuiRenderer> Create(std::string& why);
  ~ImGuiRenderer();
  ImGuiRenderer(const ImGuiRenderer&) = delete;
  ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

  // `data` is what ImGui::Render produced, in drawable pixels.
  void Render(const ImDrawData& data);

 private:
  ImGuiRenderer() = default;
  void PointVertices(std::size_t firstVertex) const;

  GLuint program_ = 0;
  GLint projection_ = -1;
  GLint atlas_ = -1;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, font_ = 0;
};
