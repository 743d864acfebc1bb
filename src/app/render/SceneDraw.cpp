#include "app/render/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "app/render/MeshData.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshShape.h"
#include "engine/core/RenderSettings.h"

namespace {

using Kind = MeshShape::Kind;

// The sun stands high in the south-west of the level's axes: shadows fall forward and to the
// right of a player looking along +z, long enough to show shape but never hiding a doorway.
const Vector3 kSunDirection = Vector3{-0.38f, 0.82f, -0.43f}.normalized();
// How far towards the sun the shadow box reaches past the camera's square, for tall casters.
constexpr float kShadowDepth = 240;
// The weapon in hand is drawn with a view of its own, so the kit's aim zoom does not swell it.
constexpr float kViewModelFieldOfView = 60;
constexpr float kViewModelNear = 0.01f;
constexpr float kViewModelFar = 20;

Vector3 Abs(Vector3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// A capsule's mesh runs along y; one lying along x or z is turned so its length goes there.
void AlongLongestAxis(Kind kind, Quaternion& rotation, Vector3& size) {
  if (kind != Kind::Capsule) return;
  const Vector3 s = Abs(size);
  if (s.z > s.y && s.z >= s.x) {
    rotation = rotation * Quaternion::AngleAxis(90, Vector3::right());
    size = {size.x, size.z, size.y};
  } else if (s.x > s.y && s.x > s.z) {
    rotation = rotation * Quaternion::AngleAxis(90, Vector3::forward());
    size = {size.y, size.x, size.z};
  }
}

Matrix4 Place(Kind kind, Vector3 position, Quaternion rotation, Vector3 size) {
  AlongLongestAxis(kind, rotation, size);
  return Matrix4::TRS(position, rotation, size);
}

Color Tinted(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A shape asked to be solid but given some transparency is drawn see-through.
Blend Effective(Blend blend, Color color) {
  return blend == Blend::Opaque && color.a < 1 ? Blend::Alpha : blend;
}

// The sphere round a unit-box instance: its centre and half its diagonal.
float Reach(const Matrix4& m) {
  return 0.5f * std::sqrt(m.Column(0).sqrMagnitude() + m.Column(1).sqrMagnitude() +
                          m.Column(2).sqrMagnitude());
}

}  // namespace

void SceneDraw::Build(Engine& engine, int width, int height, const std::vector<Primitive>& effects,
                      const std::vector<Primitive>& viewModel, DrawList& out) {
  out.Clear();
  world_.clear();
  hand_.clear();
  stats_ = {};
  const Camera* camera = Camera::main();
  if (!camera || width <= 0 || height <= 0) return;
  out.hasCamera = true;
  SetUpViews(*camera, width, height, out);

  for (Scene* scene : {engine.activeScene(), &engine.dontDestroyScene()})
    if (scene)
      for (const auto& root : scene->roots()) {
        const WorldPose origin{Vector3::zero(), Quaternion::identity(), Vector3::one()};
        Walk(*root, origin);
      }
  AddEffects(effects);
  for (const Primitive& p : viewModel)
    AddPrimitive(p, Matrix4::Identity(), Color::white(), true, hand_);

  Batch(world_, out);
  out.stats = stats_;
  out.stats.instances = static_cast<int>(out.instances.size());
  out.stats.drawCalls = static_cast<int>(out.shadow.size() + out.opaque.size() + out.alpha.size() +
                                         out.additive.size() + out.viewModel.size()) +
                        1;  // + the sky
}

void SceneDraw::SetUpViews(const Camera& camera, int width, int height, DrawList& out) {
  const WorldPose eye = camera.transform().worldPose();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float nearPlane = std::max(camera.nearClipPlane, 0.001f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane * 2);
  DrawView& v = out.camera;
  v.view = Matrix4::View(eye.position, eye.rotation);
  v.projection =
      Matrix4::Perspective(std::clamp(camera.fieldOfView, 1.f, 170.f), aspect, nearPlane, farPlane);
  v.viewProjection = v.projection * v.view;
  v.position = eye.position;
  worldToView_ = v.view;
  view_ = Frustum(v.viewProjection);

  DrawView& hand = out.viewModelCamera;
  hand.view = Matrix4::Identity();
  hand.projection =
      Matrix4::Perspective(kViewModelFieldOfView, aspect, kViewModelNear, kViewModelFar);
  hand.viewProjection = hand.projection;
  hand.position = Vector3::zero();

  // The sun's square is centred ahead of the eye, where what is seen near enough to need a
  // crisp shadow lies, and moves in whole texels so shadow edges do not crawl as the eye turns.
  out.sunDirection = kSunDirection;
  Vector3 ahead = eye.rotation * Vector3::forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  const Vector3 middle = eye.position + ahead * (kShadowReach * 0.5f);
  const Matrix4 sunTurn = Matrix4::View(Vector3::zero(), Quaternion::LookRotation(-kSunDirection));
  const float texel = 2 * kShadowReach / kShadowMapTexels;
  Vector3 c = sunTurn.TransformPoint(middle);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const Matrix4 box =
      Matrix4::Orthographic(c.x - kShadowReach, c.x + kShadowReach, c.y - kShadowReach,
                            c.y + kShadowReach, c.z - kShadowDepth / 2, c.z + kShadowDepth / 2);
  out.shadowViewProjection = box * sunTurn;
  out.shadowTexel = texel;
  shadow_ = Frustum(out.shadowViewProjection);

  out.skyTop = RenderSettings::skybox.top;
  out.skyHorizon = RenderSettings::skybox.horizon;
  out.fog = RenderSettings::fog;
  out.fogColor = RenderSettings::fogColor;
  out.fogDensity = RenderSettings::fogDensity;
  out.grade = WorldLook::GradeFor(RenderSettings::skybox.name);
}

void SceneDraw::Walk(const GameObject& g, const WorldPose& parent) {
  if (!g.activeSelf() || g.isDestroyed()) return;
  const Transform& t = g.transform();
  const WorldPose pose{parent.TransformPoint(t.localPosition), parent.rotation * t.localRotation,
                       Vector3::Scale(parent.scale, t.localScale)};
  for (const auto& c : g.components())
    if (const auto* shape = dynamic_cast<const MeshShape*>(c.get()); shape && shape->enabled())
      AddShape(*shape, pose);
  for (const auto& child : g.children()) Walk(*child, pose);
}

void SceneDraw::AddShape(const MeshShape& shape, const WorldPose& pose) {
  ++stats_.shapesConsidered;
  const Vector3 size = Vector3::Scale(pose.scale, shape.size);
  const Vector3 middle = pose.TransformPoint(shape.center);
  const float reach = 0.5f * size.magnitude();
  const bool seen = view_.SeesSphere(middle, reach);
  if (!seen)
    ++stats_.shapesCulled;
  else
    ++stats_.shapesDrawn;
  // Unseen, a shape still matters if it may throw a shadow into view.
  if (!seen && (shape.color.a < 1 || !shape.castsShadow || !shadow_.SeesSphere(middle, reach)))
    return;

  if (const std::vector<Primitive>* model = shape.model.empty() ? nullptr : models_(shape.model)) {
    const Matrix4 frame = Matrix4::TRS(middle, pose.rotation, size);
    for (Primitive p : *model) {
      p.castsShadow = p.castsShadow && shape.castsShadow;
      AddPrimitive(p, frame, shape.color, seen, world_);
    }
    return;
  }
  Primitive p;
  p.kind = shape.kind;
  p.position = middle;
  p.rotation = pose.rotation;
  p.size = size;
  p.color = shape.color;
  p.castsShadow = shape.castsShadow;
  AddPrimitive(p, Matrix4::Identity(), Color::white(), seen, world_);
}

void SceneDraw::AddPrimitive(const Primitive& p, const Matrix4& parent, Color tint, bool seen,
                             std::vector<Item>& into) {
  Item item;
  item.instance.model = parent * Place(p.kind, p.position, p.rotation, p.size);
  item.instance.color = Tinted(p.color, tint);
  item.kind = p.kind;
  item.blend = Effective(p.blend, item.instance.color);
  item.seen = seen;
  const Vector3 at = item.instance.model.Column(3);
  item.reach = Reach(item.instance.model);
  item.inShadow = &into == &world_ && item.blend == Blend::Opaque && p.castsShadow &&
                  shadow_.SeesSphere(at, item.reach);
  item.depth = &into == &world_ ? worldToView_.TransformPoint(at).z : at.z;
  if (item.seen || item.inShadow) into.push_back(item);
}

void SceneDraw::AddEffects(const std::vector<Primitive>& effects) {
  for (const Primitive& p : effects) {
    ++stats_.shapesConsidered;
    const bool seen = view_.SeesSphere(p.position, 0.5f * p.size.magnitude());
    if (seen)
      ++stats_.shapesDrawn;
    else
      ++stats_.shapesCulled;
    AddPrimitive(p, Matrix4::Identity(), Color::white(), seen, world_);
  }
}

void SceneDraw::Batch(std::vector<Item>& items, DrawList& out) {
  const auto pick = [&](const std::vector<Item>& from, auto keep) {
    order_.clear();
    for (std::uint32_t i = 0; i < from.size(); ++i)
      if (keep(from[i])) order_.push_back(i);
  };
  const auto farFirst = [&](const std::vector<Item>& from) {
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
      return from[a].depth > from[b].depth;
    });
  };
  pick(items, [](const Item& i) { return i.inShadow; });
  Runs(order_, items, Blend::Opaque, out.shadow, out);
  pick(items, [](const Item& i) { return i.seen && i.blend == Blend::Opaque; });
  // Solid shapes nearest first, so what they hide is never shaded; judged by their far side, so
  // the ground under everything comes last rather than first.
  std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return items[a].depth + items[a].reach < items[b].depth + items[b].reach;
  });
  Runs(order_, items, Blend::Opaque, out.opaque, out);
  pick(items, [](const Item& i) { return i.seen && i.blend == Blend::Alpha; });
  farFirst(items);
  Runs(order_, items, Blend::Alpha, out.alpha, out);
  pick(items, [](const Item& i) { return i.seen && i.blend == Blend::Additive; });
  Runs(order_, items, Blend::Additive, out.additive, out);
  for (Blend blend : {Blend::Opaque, Blend::Alpha, Blend::Additive}) {
    pick(hand_, [blend](const Item& i) { return i.blend == blend; });
    if (blend == Blend::Alpha) farFirst(hand_);
    Runs(order_, hand_, blend, out.viewModel, out);
  }
}

// Writes the chosen items as batches. Alpha keeps the given order and starts a batch whenever
// the kind changes; the others gather each kind into one batch, kinds in their enum's order.
void SceneDraw::Runs(const std::vector<std::uint32_t>& order, const std::vector<Item>& items,
                     Blend blend, std::vector<DrawBatch>& batches, DrawList& out) {
  const auto append = [&](std::uint32_t i) {
    const Item& item = items[i];
    DrawBatch* last = batches.empty() ? nullptr : &batches.back();
    const auto end = static_cast<std::uint32_t>(out.instances.size());
    if (!last || last->kind != item.kind || last->blend != blend ||
        last->first + last->count != end)
      batches.push_back({item.kind, blend, end, 0});
    out.instances.push_back(item.instance);
    ++batches.back().count;
  };
  if (blend == Blend::Alpha) {
    for (std::uint32_t i : order) append(i);
    return;
  }
  for (int kind = 0; kind < kMeshKinds; ++kind)
    for (std::uint32_t i : order)
      if (static_cast<int>(items[i].kind) == kind) append(i);
}
