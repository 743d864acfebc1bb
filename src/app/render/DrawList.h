#pragma once

#include <cstdint>
#include <vector>

#include "app/render/Matrix4.h"
#include "app/render/Primitive.h"
#include "app/render/WorldLook.h"

// What one frame's 3D pass draws, worked out with no window: the views, the light, the sky and
// the instanced batches of every pass in the order they are drawn. The GL renderer only replays
// it, one draw call per batch plus the sky's, so `stats.drawCalls` is what the frame issues.
//
// Instances sit in one array that the renderer uploads once; a batch is a run of it that shares
// a mesh kind and a blend. Batches come in a fixed order (by blend, then kind, with alpha runs
// back to front), never in pointer order, so two builds of one scene give the same list.

// One drawn copy of a unit mesh: where it goes and its colour (linear 0–1, alpha for blending).
// Laid out as the renderer's per-instance attributes read it.
struct DrawInstance {
  Matrix4 model;
  Color color;
};
static_assert(sizeof(DrawInstance) == 20 * sizeof(float), "the instance buffer's stride");

struct DrawBatch {
  MeshShape::Kind kind = MeshShape::Kind::Box;
  Blend blend = Blend::Opaque;
  std::uint32_t first = 0;  // into DrawList::instances
  std::uint32_t count = 0;
};

struct DrawView {
  Matrix4 view;
  Matrix4 projection;
  Matrix4 viewProjection;
  Vector3 position;  // of the eye, in the space the instances are in
};

// What the pass costs this frame. A shape is a MeshShape or an effect's primitive; a composed
// model is one shape of several instances.
struct DrawStats {
  int shapesConsidered = 0;
  int shapesCulled = 0;  // outside the camera's view: neither drawn nor counted as drawn
  int shapesDrawn = 0;
  int instances = 0;  // every instance of every pass, view model included
  int drawCalls = 0;  // shadow pass, opaque, sky, alpha, additive and view model together
};

struct DrawList {
  bool hasCamera = false;  // no camera: nothing 3D at all, not even the sky
  DrawView camera;
  // The first-person weapon's own view: camera space with a near plane a few millimetres out,
  // drawn last over a cleared depth so it never sinks into a wall.
  DrawView viewModelCamera;
  // Towards the sun, and the sun's view of the shadow map's box round the camera.
  Vector3 sunDirection;
  Matrix4 shadowViewProjection;
  float shadowTexel = 0;  // metres per shadow-map texel, for the sampling's bias
  Color skyTop, skyHorizon;
  bool fog = false;
  Color fogColor;
  float fogDensity = 0;
  // The place's colour grade, and the light of the newest muzzle flash (strength 0: none).
  WorldLook::Grade grade;
  Vector3 flashAt;
  float flashLight = 0;

  std::vector<DrawInstance> instances;
  std::vector<DrawBatch> shadow;  // depth only, from the sun
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> alpha;  // back to front
  std::vector<DrawBatch> additive;
  std::vector<DrawBatch> viewModel;  // opaque, then alpha back to front, then additive
  DrawStats stats;

  // Empties it for the next frame, keeping the storage.
  void Clear();
};
