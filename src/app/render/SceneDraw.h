#pragma once

#include <cstdint>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/Frustum.h"
#include "app/render/Models.h"

class Camera;
class Engine;
class GameObject;
struct WorldPose;

// Turns the loaded scene into this frame's DrawList: every active object's enabled MeshShapes
// (a named model opens into its primitives), the fight's effects in world space and the weapon
// in hand in camera space, seen from Camera::main(). Shapes the camera cannot see are dropped;
// the sun's shadow pass keeps those that may still throw a shadow into view.
//
// A frame builds with no allocation once the scene has been seen: the lists keep their storage.
class SceneDraw {
 public:
  // The shadow map's side in texels; the renderer makes its depth texture this size.
  static constexpr int kShadowMapTexels = 1024;
  // Half the side of the sun's square round the camera that has shadows, in metres.
  static constexpr float kShadowReach = 32;

  // Where composed models are looked up by name; the game's library unless a test brings its own.
  using ModelLookup = const std::vector<Primitive>* (*)(std::string_view name);
  explicit SceneDraw(ModelLookup models = FindModel) : models_(models) {}

  // `width` × `height` is the drawable the pass fills (its aspect shapes the view).
  void Build(Engine& engine, int width, int height, const std::vector<Primitive>& effects,
             const std::vector<Primitive>& viewModel, DrawList& out);

 private:
  struct Item {
    DrawInstance instance;
    MeshShape::Kind kind;
    Blend blend;
    bool seen;      // in the camera's view (always, for the view model)
    bool inShadow;  // an opaque caster inside the sun's box
    float depth;    // of its middle along the view, for the alpha order
    float reach;    // the radius of its bounding sphere
  };

  void SetUpViews(const Camera& camera, int width, int height, DrawList& out);
  void Walk(const GameObject& object, const WorldPose& parent);
  void AddShape(const MeshShape& shape, const WorldPose& pose);
  void AddPrimitive(const Primitive& p, const Matrix4& parent, Color tint, bool seen,
                    std::vector<Item>& into);
  void AddEffects(const std::vector<Primitive>& effects);
  void Batch(std::vector<Item>& items, DrawList& out);
  void Runs(const std::vector<std::uint32_t>& order, const std::vector<Item>& items, Blend blend,
            std::vector<DrawBatch>& batches, DrawList& out);

  ModelLookup models_;
  Frustum view_, shadow_;
  Matrix4 worldToView_;
  std::vector<Item> world_, hand_;
  std::vector<std::uint32_t> order_;
  DrawStats stats_;
};
