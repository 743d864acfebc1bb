#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/MeshData.h"

// Replays a DrawList with OpenGL: the sun's depth pass into the shadow map, the opaque shapes
// lit by the sun (shadowed, softened over a few texels) and the sky's light, the gradient sky in
// what is left, the see-through and then the glowing shapes, and last the weapon in hand over a
// cleared depth. Every shape is an instanced draw of one of the five unit meshes, with each
// instance's matrix and colour read as per-instance attributes; the shaders are the shared
// sources of GlShaders, so it runs on desktop OpenGL 3.3 and OpenGL ES 3.0 alike.
//
// It draws into whatever framebuffer is bound at the size given and leaves depth testing,
// culling and blending off behind it, as the UI's renderer expects.
class WorldRenderer {
 public:
  // Needs the context current. Null, with `why`, when a shader does not build.
  static std::unique_ptr<WorldRenderer> Create(std::string& why);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  void Draw(const DrawList& list, int width, int height);
  // The draw calls the last Draw made, counted as they were made.
  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct LitUniforms {
    GLint viewProjection, shadowViewProjection, normalOffset, sun, eye, skyTop, skyHorizon,
        fogColor, fogDensity, shadows, lit, shadowTexel, shadowMap;
  };

  WorldRenderer() = default;
  bool Build(std::string& why);
  void MakeMesh(MeshShape::Kind kind);
  bool MakeShadowMap();
  void Upload(const std::vector<DrawInstance>& instances);
  void DrawShadows(const DrawList& list);
  void DrawSky(const DrawList& list);
  void UseLit(const DrawList& list, const DrawView& view, bool inHand);
  // `shading`: with the lit program, which each batch's blend sets up; else depth only.
  void DrawBatches(const std::vector<DrawBatch>& batches, bool shading);
  void SetBlend(Blend blend);

  std::array<Mesh, kMeshKinds> meshes_{};
  GLuint instances_ = 0;
  std::size_t instanceBytes_ = 0;  // the instance buffer's size
  GLuint lit_ = 0, depth_ = 0, sky_ = 0;
  LitUniforms litAt_{};
  GLint depthViewProjection_ = -1;
  GLint skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1, skySun_ = -1, skyFogColor_ = -1,
        skyFog_ = -1;
  GLuint shadowFramebuffer_ = 0, shadowMap_ = 0;
  bool shadowsWork_ = false;
  GLuint emptyVao_ = 0;  // the sky's triangle needs no vertex data, but a core context a VAO
  int drawCalls_ = 0;
};
