#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Queries go through a grid of square cells over the ground plane: a collider is listed in
// every cell its footprint covers, and a ray walks only the cells under its path, nearest
// first. Levels are wide and low, so the height needs no cells of its own. Very large shapes
// (the ground, long walls) would fill most cells and are kept on a short list of their own.
// Footprints are grown by a margin, so a collider that moved a little since the grid was
// filled this frame is still found; the exact test always uses where it is now.
constexpr float kMargin = 0.25f;
constexpr float kCell = 4.f;
constexpr int kMaxCellsPerSide = 256;
constexpr int kLargeCells = 64;  // footprints over this many cells go on the large list

struct World {
  std::vector<Collider*> colliders;  // registration order
  std::vector<Rigidbody*> bodies;
  std::vector<Bounds> boxes;  // grown world boxes, by collider index
  // The grid, filled at the first query of a frame or after a change.
  float originX = 0, originZ = 0, cell = kCell;
  int cellsX = 0, cellsZ = 0;
  std::vector<int> cellStart;  // cellsX * cellsZ + 1 offsets into cellItems
  std::vector<int> cellItems;  // collider indices
  std::vector<int> large;
  std::vector<unsigned> stamp;  // per collider: the query that last looked at it
  unsigned query = 0;
  long long builtFrame = -1;
  bool changed = true;  // colliders came, went or moved within the frame
  std::set<std::pair<Collider*, Collider*>> touching;  // trigger pairs inside each other
};

World& W() {
  static World world;
  return world;
}

// Set on every registration rather than once: a later engine may sit at the same address.
void Attach() {
  if (Engine* e = Engine::CurrentOrNull()) e->SetPhysicsStep(&Physics::Step);
}

struct CellRange {
  int x0, z0, x1, z1;
};

CellRange CellsOf(const World& w, const Bounds& b) {
  auto cx = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - w.originX) / w.cell)), 0, w.cellsX - 1); };
  auto cz = [&](float z) { return std::clamp(static_cast<int>(std::floor((z - w.originZ) / w.cell)), 0, w.cellsZ - 1); };
  return {cx(b.min.x), cz(b.min.z), cx(b.max.x), cz(b.max.z)};
}

void EnsureGrid() {
  World& w = W();
  if (!w.changed && w.builtFrame == Time::frameCount) return;
  const std::size_t n = w.colliders.size();
  w.boxes.resize(n);
  w.stamp.assign(n, 0);
  w.query = 0;
  Bounds all{{0, 0, 0}, {0, 0, 0}};
  for (std::size_t i = 0; i < n; ++i) {
    Bounds b = w.colliders[i]->WorldBounds();
    b.min -= Vector3{kMargin, kMargin, kMargin};
    b.max += Vector3{kMargin, kMargin, kMargin};
    w.boxes[i] = b;
    if (i == 0) all = b;
    else all.Encapsulate(b);
  }
  // The cells cover what is there; a level spread wider gets coarser cells, not more of them.
  const float spanX = all.max.x - all.min.x, spanZ = all.max.z - all.min.z;
  w.cell = std::max({kCell, spanX / kMaxCellsPerSide, spanZ / kMaxCellsPerSide});
  w.originX = all.min.x;
  w.originZ = all.min.z;
  w.cellsX = std::max(1, static_cast<int>(std::ceil(spanX / w.cell)));
  w.cellsZ = std::max(1, static_cast<int>(std::ceil(spanZ / w.cell)));
  const int cells = w.cellsX * w.cellsZ;
  w.cellStart.assign(cells + 1, 0);
  w.large.clear();
  std::vector<CellRange> ranges(n);
  for (std::size_t i = 0; i < n; ++i) {
    const CellRange r = CellsOf(w, w.boxes[i]);
    ranges[i] = r;
    const int count = (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    if (count > kLargeCells) {
      w.large.push_back(static_cast<int>(i));
      ranges[i].x0 = -1;
      continue;
    }
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) ++w.cellStart[z * w.cellsX + x + 1];
  }
  for (int c = 0; c < cells; ++c) w.cellStart[c + 1] += w.cellStart[c];
  w.cellItems.resize(w.cellStart[cells]);
  std::vector<int> fill(w.cellStart.begin(), w.cellStart.end() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const CellRange& r = ranges[i];
    if (r.x0 < 0) continue;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) w.cellItems[fill[z * w.cellsX + x]++] = static_cast<int>(i);
  }
  w.builtFrame = Time::frameCount;
  w.changed = false;
}

// A fresh query number, so each collider is looked at once however many cells list it.
unsigned NextQuery() {
  World& w = W();
  if (++w.query == 0) {
    std::fill(w.stamp.begin(), w.stamp.end(), 0);
    w.query = 1;
  }
  return w.query;
}

// Calls `visit` for each collider listed in the cells of `box` and on the large list.
template <class Visit>
void ForEachNear(const Bounds& box, Visit&& visit) {
  World& w = W();
  const unsigned q = NextQuery();
  auto look = [&](int i) {
    if (w.stamp[i] == q) return;
    w.stamp[i] = q;
    if (w.boxes[i].Intersects(box)) visit(w.colliders[i]);
  };
  for (int i : w.large) look(i);
  if (w.cellsX == 0) return;
  const CellRange r = CellsOf(w, box);
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      const int c = z * w.cellsX + x;
      for (int k = w.cellStart[c]; k < w.cellStart[c + 1]; ++k) look(w.cellItems[k]);
    }
}

bool Selected(const Collider* c, int layerMask, bool hitTriggers, const GameObject* ignoreRoot) {
  if (c->isTrigger && !hitTriggers) return false;
  if (!c->isActiveAndEnabled()) return false;
  const int layer = c->gameObject().layer;
  if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return false;
  if (ignoreRoot) {
    for (const GameObject* g = &c->gameObject(); g; g = g->parent())
      if (g == ignoreRoot) return false;
  }
  return true;
}

// A ray prepared for many box tests: the inverse direction once instead of a division per box.
struct FastRay {
  float o[3], inv[3];
  explicit FastRay(const Ray& r) {
    const float d[3] = {r.direction.x, r.direction.y, r.direction.z};
    o[0] = r.origin.x;
    o[1] = r.origin.y;
    o[2] = r.origin.z;
    for (int i = 0; i < 3; ++i) inv[i] = std::abs(d[i]) < 1e-12f ? (d[i] < 0 ? -1e12f : 1e12f) : 1.f / d[i];
  }
  // Entry distance into the box, or -1 when it misses within `limit`.
  float Distance(const Bounds& b, float limit) const {
    float t1 = (b.min.x - o[0]) * inv[0], t2 = (b.max.x - o[0]) * inv[0];
    float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
    t1 = (b.min.y - o[1]) * inv[1];
    t2 = (b.max.y - o[1]) * inv[1];
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    t1 = (b.min.z - o[2]) * inv[2];
    t2 = (b.max.z - o[2]) * inv[2];
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    tmin = std::max(tmin, 0.f);
    return tmin <= tmax && tmin <= limit ? tmin : -1.f;
  }
};

// Walks the cells under the ray nearest first and stops once the best hit lies before the
// next cell.
bool RaycastIgnoring(const Ray& ray, RaycastHit& best, float maxDistance, int layerMask, bool hitTriggers,
                     const GameObject* ignoreRoot) {
  EnsureGrid();
  World& w = W();
  bool found = false;
  float limit = maxDistance;
  const FastRay fast(ray);
  const unsigned q = NextQuery();
  auto test = [&](int i) {
    if (w.stamp[i] == q) return;
    w.stamp[i] = q;
    if (fast.Distance(w.boxes[i], limit) < 0) return;
    Collider* c = w.colliders[i];
    if (!Selected(c, layerMask, hitTriggers, ignoreRoot)) return;
    RaycastHit h;
    if (c->Raycast(ray, limit, h) && (!found || h.distance < best.distance)) {
      best = h;
      limit = h.distance;
      found = true;
    }
  };
  for (int i : w.large) test(i);
  if (w.cellsX == 0) return found;

  // Where the ray's path over the ground enters and leaves the grid.
  const Bounds area{{w.originX, -1e30f, w.originZ},
                    {w.originX + w.cell * w.cellsX, 1e30f, w.originZ + w.cell * w.cellsZ}};
  float t = fast.Distance(area, limit);
  if (t < 0) return found;
  const float px = ray.origin.x + ray.direction.x * t, pz = ray.origin.z + ray.direction.z * t;
  int cx = std::clamp(static_cast<int>(std::floor((px - w.originX) / w.cell)), 0, w.cellsX - 1);
  int cz = std::clamp(static_cast<int>(std::floor((pz - w.originZ) / w.cell)), 0, w.cellsZ - 1);
  const int stepX = ray.direction.x > 0 ? 1 : -1, stepZ = ray.direction.z > 0 ? 1 : -1;
  const float dx = std::abs(ray.direction.x), dz = std::abs(ray.direction.z);
  const float deltaX = dx > 1e-9f ? w.cell / dx : 1e30f, deltaZ = dz > 1e-9f ? w.cell / dz : 1e30f;
  const float edgeX = w.originX + (cx + (stepX > 0 ? 1 : 0)) * w.cell;
  const float edgeZ = w.originZ + (cz + (stepZ > 0 ? 1 : 0)) * w.cell;
  float nextX = dx > 1e-9f ? (edgeX - ray.origin.x) / ray.direction.x : 1e30f;
  float nextZ = dz > 1e-9f ? (edgeZ - ray.origin.z) / ray.direction.z : 1e30f;
  while (true) {
    const int c = cz * w.cellsX + cx;
    for (int k = w.cellStart[c]; k < w.cellStart[c + 1]; ++k) test(w.cellItems[k]);
    const float leave = std::min(nextX, nextZ);
    if (leave > limit) break;  // the best hit so far is before the next cell
    if (nextX < nextZ) {
      cx += stepX;
      nextX += deltaX;
      if (cx < 0 || cx >= w.cellsX) break;
    } else {
      cz += stepZ;
      nextZ += deltaZ;
      if (cz < 0 || cz >= w.cellsZ) break;
    }
  }
  return found;
}

Rigidbody* BodyOf(const Collider* c) {
  for (const GameObject* g = &c->gameObject(); g; g = g->parent())
    if (auto* b = g->GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

// Whether two convex shapes touch: alternate between nearest points until they meet or settle.
bool Touch(const Collider* a, const Collider* b) {
  if (!a->WorldBounds().Intersects(b->WorldBounds())) return false;
  Vector3 p = a->ClosestPoint(b->WorldBounds().center());
  for (int i = 0; i < 6; ++i) {
    const Vector3 q = b->ClosestPoint(p);
    if ((q - p).sqrMagnitude() < 1e-6f) return true;
    const Vector3 next = a->ClosestPoint(q);
    if ((next - q).sqrMagnitude() < 1e-6f) return true;
    if ((next - p).sqrMagnitude() < 1e-10f) return false;
    p = next;
  }
  return false;
}

void Deliver(Collider* receiverShape, Collider* other) {
  GameObject& g = receiverShape->gameObject();
  std::vector<GameObject*> receivers{&g};
  if (Rigidbody* body = BodyOf(receiverShape); body && &body->gameObject() != &g) receivers.push_back(&body->gameObject());
  for (GameObject* r : receivers) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : r->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      try {
        c->OnTriggerEnter(*other);
      } catch (const std::exception& e) {
        Logging::Log(std::string(c->TypeName()) + ".OnTriggerEnter failed: " + e.what());
      }
    }
  }
}

// Answers whether any body moved, so a frame without falling things keeps its grid.
bool MoveBodies(float dt) {
  World& w = W();
  const std::vector<Rigidbody*> bodies = w.bodies;
  bool moved = false;
  for (Rigidbody* b : bodies) {
    if (b->isKinematic || !b->isActiveAndEnabled() || dt <= 0) continue;
    moved = true;
    Transform& t = b->transform();
    if (b->useGravity) b->velocity += Physics::gravity * dt;
    if (b->drag > 0) b->velocity = b->velocity * std::max(0.f, 1.f - b->drag * dt);
    Vector3 pos = t.position();
    const Vector3 step = b->velocity * dt;
    // Sideways: stop against whatever solid lies in the way.
    const Vector3 flat{step.x, 0, step.z};
    RaycastHit hit;
    if (flat.sqrMagnitude() > 1e-12f &&
        RaycastIgnoring({pos, flat.normalized()}, hit, flat.magnitude() + b->restRadius, Physics::kAllLayers, false,
                        &b->gameObject())) {
      b->velocity.x *= -0.2f;
      b->velocity.z *= -0.2f;
    } else {
      pos += flat;
    }
    // Down: land on the surface below, bounce a little, then rest.
    b->grounded = false;
    if (step.y <= 0) {
      const Vector3 from = pos + Vector3{0, b->restRadius, 0};
      if (RaycastIgnoring({from, {0, -1, 0}}, hit, 2 * b->restRadius - step.y, Physics::kAllLayers, false,
                          &b->gameObject())) {
        pos.y = hit.point.y + b->restRadius;
        const float falling = -b->velocity.y;
        b->velocity.y = falling > 1.f ? falling * b->bounciness : 0.f;
        // Ground friction by time, not per frame: a fifth of the sliding speed is left after 1 s.
        const float keep = std::pow(0.2f, dt);
        b->velocity.x *= keep;
        b->velocity.z *= keep;
        b->angularVelocity = b->angularVelocity * keep;
        b->grounded = b->velocity.y == 0.f;
      } else {
        pos.y += step.y;
      }
    } else {
      pos.y += step.y;
    }
    t.SetPosition(pos);
    if (b->angularVelocity.sqrMagnitude() > 1e-6f) {
      const Vector3 a = b->angularVelocity * dt;
      t.SetRotation(Quaternion::Euler(a.x, a.y, a.z) * t.rotation());
    }
  }
  return moved;
}

void ReportTriggerEntries() {
  World& w = W();
  EnsureGrid();
  std::set<std::pair<Collider*, Collider*>> now;
  for (Collider* trigger : w.colliders) {
    if (!trigger->isTrigger || !trigger->isActiveAndEnabled()) continue;
    const bool triggerMoves = BodyOf(trigger) != nullptr;
    const Bounds box = trigger->WorldBounds();
    // Gathered first: the visit walk must not be nested inside another one.
    std::vector<Collider*> near;
    ForEachNear(box, [&](Collider* c) { near.push_back(c); });
    for (Collider* other : near) {
      if (other == trigger || !other->isActiveAndEnabled()) continue;
      if (other->isTrigger && other < trigger) continue;  // each trigger pair once
      if (!triggerMoves && !BodyOf(other)) continue;     // two still things never meet
      if (BodyOf(other) && BodyOf(other) == BodyOf(trigger)) continue;
      if (Touch(trigger, other)) now.insert({trigger, other});
    }
  }
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
  for (const auto& pair : now)
    if (!w.touching.count(pair)) entered.emplace_back(pair.first, pair.second);
  w.touching = std::move(now);
  for (const auto& [a, b] : entered) {
    if (a && b) Deliver(a.get(), b.get());
    if (a && b) Deliver(b.get(), a.get());
  }
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
  const Vector3 d = direction.normalized();
  if (d.sqrMagnitude() == 0 || maxDistance < 0) return false;
  return RaycastIgnoring({origin, d}, hit, maxDistance, layerMask, hitTriggers, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
  EnsureGrid();
  const Bounds box{center - Vector3{radius, radius, radius}, center + Vector3{radius, radius, radius}};
  std::vector<Collider*> found;
  ForEachNear(box, [&](Collider* c) {
    if (Selected(c, layerMask, true, nullptr) && c->OverlapsSphere(center, radius)) found.push_back(c);
  });
  const auto& all = W().colliders;
  std::sort(found.begin(), found.end(), [&](Collider* a, Collider* b) {
    return std::find(all.begin(), all.end(), a) < std::find(all.begin(), all.end(), b);
  });
  return found;
}

void Physics::SyncTransforms() { W().changed = true; }

void Physics::Step() {
  if (MoveBodies(Time::deltaTime)) W().changed = true;
  ReportTriggerEntries();
}

void Physics::Register(Collider* c) {
  Attach();
  auto& v = W().colliders;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
  W().changed = true;
}

void Physics::Unregister(Collider* c) {
  World& w = W();
  auto it = std::find(w.colliders.begin(), w.colliders.end(), c);
  if (it == w.colliders.end()) return;
  w.colliders.erase(it);
  for (auto p = w.touching.begin(); p != w.touching.end();)
    p = (p->first == c || p->second == c) ? w.touching.erase(p) : std::next(p);
  w.changed = true;
}

void Physics::Register(Rigidbody* b) {
  Attach();
  auto& v = W().bodies;
  if (std::find(v.begin(), v.end(), b) == v.end()) v.push_back(b);
}

void Physics::Unregister(Rigidbody* b) {
  auto& v = W().bodies;
  v.erase(std::remove(v.begin(), v.end(), b), v.end());
}

std::size_t Physics::colliderCount() { return W().colliders.size(); }

void Physics::ResetForProcessStart() {
  W() = World{};
  gravity = {0, -9.81f, 0};
}
