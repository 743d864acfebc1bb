#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/physics/BodyWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Queries go through a grid of square cells over the ground plane: a collider is listed in
// every cell its footprint covers, and a ray walks only the cells under its path, nearest
// first. Levels are wide and low, so the height needs no cells of its own. Very large shapes
// (the ground, long walls) would fill most cells and are kept on a short list of their own.
//
// A refill also takes each collider's frame (its shape placed in the world), and every query
// and trigger check tests those frames, not the transforms: a shape test then costs no walk up
// the parents. So queries see a collider where it was at the last refill, as a component
// engine's queries see it where it was at the last sync. The grid is refilled at the first
// query of each frame, at the physics step, and at the first query after a collider came, went
// or Physics::SyncTransforms was called. Footprints are grown by a hair only, so a ray along a
// face is not lost to rounding between the footprint and the exact test.
//
// Most of a level stands still, so a refill redoes only what changed, and ends with the same
// frames, boxes and cell lists as a refill from nothing: a collider whose source (pose and shape
// numbers) is bit for bit the last one keeps its frame and box; while the grid keeps its size
// and place, a box keeps its cells; a collider that crossed into other cells is taken out of the
// lists it left and put into those it entered, in index order, using room each cell keeps spare.
// The lists are built afresh when a cell runs out of room, when the grid is sized or placed
// anew, and after colliders came or went (every index may have moved).
constexpr float kMargin = 0.01f;
constexpr float kCell = 4.f;
constexpr int kMaxCellsPerSide = 256;
constexpr int kLargeCells = 64;  // footprints over this many cells go on the large list
constexpr int kSpare = 2;        // room per cell for colliders moving in between fresh lists

struct CellRange {
  int x0, z0, x1, z1;
  bool operator==(const CellRange&) const = default;
};

// Trigger pairs are kept by registration serial: (trigger, other), the trigger being the earlier
// of two triggers. A serial only grows, so the order of pairs, and of the events they raise, is
// the order the colliders registered in, never where the heap put them.
using SerialPair = std::pair<std::uint64_t, std::uint64_t>;

// Versions are counted for the whole process, so a fresh world never repeats the version of an
// old one: whoever built something from the old world's shapes sees that it must build again.
std::uint64_t NextStaticVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

struct World {
  std::vector<Collider*> colliders;    // registration order
  std::vector<std::uint64_t> serials;  // by collider index, ascending like the colliders
  std::uint64_t nextSerial = 1;
  std::vector<Rigidbody*> bodies;  // registration order
  std::vector<Joint*> joints;      // registration order
  std::unique_ptr<BodyWorld> dynamics = std::make_unique<BodyWorld>();
  int lastGroup = 0;
  bool listChanged = true;  // colliders came or went since the last refill
  bool bodiesChanged = true;  // bodies came or went: which colliders are still may have changed
  // By collider index, taken at the refill.
  std::vector<ColliderSource> sources;  // what each frame was worked out from
  std::vector<ColliderFrame> frames;
  std::vector<Bounds> boxes;      // the frames' world boxes, grown by kMargin
  std::vector<CellRange> ranges;  // the cells under each box
  // The grid, filled at the first query of a frame or after a change.
  float originX = 0, originZ = 0, cell = kCell, perCell = 1 / kCell;  // perCell: 1 / cell
  int cellsX = 0, cellsZ = 0;
  std::vector<int> cellStart;  // cellsX * cellsZ + 1 offsets into cellItems: each cell's room
  std::vector<int> cellCount;  // how much of its room each cell uses
  std::vector<int> cellItems;  // per cell: collider indices, ascending, then spare room
  std::vector<int> large;
  std::vector<unsigned> stamp;  // per collider: the query that last looked at it
  unsigned query = 0;
  long long builtFrame = -1;
  bool changed = true;  // colliders came, went or moved within the frame
  // Pairs inside each other at the last step, ascending; and the pairs found this step.
  std::vector<SerialPair> touching, touchingNow;
  // Kept between calls so a steady frame allocates nothing.
  std::vector<ColliderSource> nextSources;  // refill: the sources as they are now
  std::vector<int> moved;                   // refill: colliders whose frame changed
  std::vector<int> fill;                    // refill: next free slot per cell
  std::vector<int> near;                    // trigger check: colliders near one trigger
  std::vector<int> found;                   // sphere overlap: indices before sorting
  // The still geometry (see Physics::StaticShapes), taken again when `staticDirty`.
  std::vector<char> isStatic;  // by collider index, worked out at a fresh refill
  std::vector<StaticShape> statics;
  std::vector<StaticShape> nextStatics;  // the list as it is now, to compare with the last one
  std::uint64_t staticVersion = NextStaticVersion();  // never reused
  bool staticDirty = true;
};

World& W() {
  static World world;
  return world;
}

// Set on every registration rather than once: a later engine may sit at the same address.
void Attach() {
  if (Engine* e = Engine::CurrentOrNull()) e->SetPhysicsStep(&Physics::Step);
}

// The cell columns and rows under a point, clamped to the grid. Clamped before the conversion,
// so the conversion truncates only numbers in range, where truncating is the floor.
int CellX(const World& w, float x) {
  return static_cast<int>(std::clamp((x - w.originX) * w.perCell, 0.f, static_cast<float>(w.cellsX - 1)));
}
int CellZ(const World& w, float z) {
  return static_cast<int>(std::clamp((z - w.originZ) * w.perCell, 0.f, static_cast<float>(w.cellsZ - 1)));
}

CellRange CellsOf(const World& w, const Bounds& b) {
  return {CellX(w, b.min.x), CellZ(w, b.min.z), CellX(w, b.max.x), CellZ(w, b.max.z)};
}

// Brings every frame and box up to date; lists in `moved` the colliders whose frame changed.
// All sources are written before any is compared, so the comparison reads settled memory.
void TakeFrames(World& w, bool fresh) {
  const std::size_t n = w.colliders.size();
  w.nextSources.resize(n);
  for (std::size_t i = 0; i < n; ++i) w.colliders[i]->WriteSource(w.nextSources[i]);
  w.moved.clear();
  for (std::size_t i = 0; i < n; ++i) {
    if (!fresh && w.nextSources[i].SameBits(w.sources[i])) continue;
    w.frames[i].Place(w.nextSources[i]);
    w.moved.push_back(static_cast<int>(i));
  }
  std::swap(w.sources, w.nextSources);
  for (int i : w.moved) {
    Bounds b = w.frames[i].bounds;
    b.min -= Vector3{kMargin, kMargin, kMargin};
    b.max += Vector3{kMargin, kMargin, kMargin};
    w.boxes[i] = b;
  }
}

// Sizes and places the cells over every box; answers whether they stayed as they were.
bool PlaceCells(World& w) {
  Bounds all{{0, 0, 0}, {0, 0, 0}};
  for (std::size_t i = 0; i < w.boxes.size(); ++i) {
    if (i == 0) all = w.boxes[i];
    else all.Encapsulate(w.boxes[i]);
  }
  // The cells cover what is there; a level spread wider gets coarser cells, not more of them.
  const float spanX = all.max.x - all.min.x, spanZ = all.max.z - all.min.z;
  const float cell = std::max({kCell, spanX / kMaxCellsPerSide, spanZ / kMaxCellsPerSide});
  const int cellsX = std::max(1, static_cast<int>(std::ceil(spanX / cell)));
  const int cellsZ = std::max(1, static_cast<int>(std::ceil(spanZ / cell)));
  const bool same = cell == w.cell && all.min.x == w.originX && all.min.z == w.originZ && cellsX == w.cellsX &&
                    cellsZ == w.cellsZ;
  w.cell = cell;
  w.perCell = 1 / cell;
  w.originX = all.min.x;
  w.originZ = all.min.z;
  w.cellsX = cellsX;
  w.cellsZ = cellsZ;
  return same;
}

bool IsLarge(const CellRange& r) { return (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kLargeCells; }

// The cell lists from the ranges: counted, given their room, then filled, with no vector per
// cell. The loops work on local copies, as their stores into the int arrays would otherwise make
// the compiler read the grid's size back from memory at every step.
void ListInCells(World& w) {
  const std::size_t n = w.colliders.size();
  const int cellsX = w.cellsX, cells = w.cellsX * w.cellsZ;
  w.cellCount.assign(cells, 0);
  w.large.clear();
  int* const count = w.cellCount.data();
  for (std::size_t i = 0; i < n; ++i) {
    const CellRange r = w.ranges[i];
    if (IsLarge(r)) {
      w.large.push_back(static_cast<int>(i));
      continue;
    }
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) ++count[z * cellsX + x];
  }
  w.cellStart.resize(cells + 1);
  int* const start = w.cellStart.data();
  start[0] = 0;
  for (int c = 0; c < cells; ++c) start[c + 1] = start[c] + count[c] + kSpare;
  w.cellItems.resize(start[cells]);
  w.fill.assign(start, start + cells);
  int* const next = w.fill.data();
  int* const items = w.cellItems.data();
  for (std::size_t i = 0; i < n; ++i) {
    const CellRange r = w.ranges[i];
    if (IsLarge(r)) continue;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) items[next[z * cellsX + x]++] = static_cast<int>(i);
  }
}

// Takes collider `i` out of the cells of `from` it left and into the cells of `to` it entered,
// keeping every list ascending. Answers false when an entered cell has no room left; the lists
// are then half moved and must be built afresh.
bool MoveInCells(World& w, int i, const CellRange& from, const CellRange& to) {
  auto covers = [](const CellRange& r, int x, int z) { return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1; };
  int* const items = w.cellItems.data();
  for (int z = from.z0; z <= from.z1; ++z)
    for (int x = from.x0; x <= from.x1; ++x) {
      if (covers(to, x, z)) continue;
      const int c = z * w.cellsX + x;
      int* const begin = items + w.cellStart[c];
      int* const end = begin + w.cellCount[c];
      int* const at = std::lower_bound(begin, end, i);
      std::copy(at + 1, end, at);
      --w.cellCount[c];
    }
  for (int z = to.z0; z <= to.z1; ++z)
    for (int x = to.x0; x <= to.x1; ++x) {
      if (covers(from, x, z)) continue;
      const int c = z * w.cellsX + x;
      if (w.cellStart[c] + w.cellCount[c] == w.cellStart[c + 1]) return false;
      int* const begin = items + w.cellStart[c];
      int* const end = begin + w.cellCount[c];
      int* const at = std::lower_bound(begin, end, i);
      std::copy_backward(at, end, end + 1);
      *at = i;
      ++w.cellCount[c];
    }
  return true;
}

Rigidbody* BodyOf(const Collider* c);

bool SameShape(const StaticShape& a, const StaticShape& b) {
  const ColliderFrame &x = a.frame, &y = b.frame;
  return a.layer == b.layer && x.shape == y.shape && x.center == y.center && x.rotation == y.rotation &&
         x.half == y.half && x.axis == y.axis && x.radius == y.radius;
}

// Which colliders are still geometry is looked at again only when colliders or bodies came or
// went; a still collider that moved makes the list be taken again.
void NoteStatics(World& w, bool fresh) {
  const std::size_t n = w.colliders.size();
  if (fresh) {
    w.isStatic.resize(n);
    for (std::size_t i = 0; i < n; ++i) w.isStatic[i] = !w.colliders[i]->isTrigger && !BodyOf(w.colliders[i]);
    w.staticDirty = true;
    return;
  }
  for (int i : w.moved)
    if (w.isStatic[i]) w.staticDirty = true;
}

void EnsureGrid() {
  World& w = W();
  if (!w.changed && w.builtFrame == Time::frameCount) return;
  const std::size_t n = w.colliders.size();
  const bool fresh = w.listChanged;
  w.sources.resize(n);
  w.frames.resize(n);
  w.boxes.resize(n);
  w.ranges.resize(n);
  // Stamps left from before are all below the next query number, so they need no clearing.
  w.stamp.resize(n, 0);
  TakeFrames(w, fresh);
  NoteStatics(w, fresh || w.bodiesChanged);
  w.bodiesChanged = false;
  bool relist = !PlaceCells(w) || fresh;
  if (relist) {
    for (std::size_t i = 0; i < n; ++i) w.ranges[i] = CellsOf(w, w.boxes[i]);
  } else {
    for (int i : w.moved) {
      const CellRange was = w.ranges[i];
      w.ranges[i] = CellsOf(w, w.boxes[i]);
      if (relist || w.ranges[i] == was) continue;
      relist = IsLarge(was) || IsLarge(w.ranges[i]) || !MoveInCells(w, i, was, w.ranges[i]);
    }
  }
  if (relist) ListInCells(w);
  w.listChanged = false;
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

// Calls `visit` with the index of each collider listed in the cells of `box` and on the large
// list, in no useful order: callers that hand the colliders on sort the indices first.
template <class Visit>
void ForEachNear(const Bounds& box, Visit&& visit) {
  World& w = W();
  const unsigned q = NextQuery();
  auto look = [&](int i) {
    if (w.stamp[i] == q) return;
    w.stamp[i] = q;
    if (w.boxes[i].Intersects(box)) visit(i);
  };
  for (int i : w.large) look(i);
  if (w.cellsX == 0) return;
  const CellRange r = CellsOf(w, box);
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      const int c = z * w.cellsX + x;
      for (int k = w.cellStart[c], end = k + w.cellCount[c]; k < end; ++k) look(w.cellItems[k]);
    }
}

bool Selected(const Collider* c, int layerMask, bool hitTriggers, const GameObject* ignoreRoot) {
  if (c->isTrigger && !hitTriggers) return false;
  if (!c->isActiveAndEnabled()) return false;
  const int layer = c->gameObject().layer;
  if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) return false;
  return !ignoreRoot || !c->gameObject().IsSelfOrChildOf(ignoreRoot);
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
    // The shape first: it reads only the frames, while the selection reaches into the scene.
    RaycastHit h;
    if (!w.frames[i].Raycast(ray, limit, h) || (found && h.distance >= best.distance)) return;
    Collider* c = w.colliders[i];
    if (!Selected(c, layerMask, hitTriggers, ignoreRoot)) return;
    h.collider = c;
    best = h;
    limit = h.distance;
    found = true;
  };
  for (int i : w.large) test(i);
  if (w.cellsX == 0) return found;

  // Where the ray's path over the ground enters and leaves the grid.
  const Bounds area{{w.originX, -1e30f, w.originZ},
                    {w.originX + w.cell * w.cellsX, 1e30f, w.originZ + w.cell * w.cellsZ}};
  float t = fast.Distance(area, limit);
  if (t < 0) return found;
  const float px = ray.origin.x + ray.direction.x * t, pz = ray.origin.z + ray.direction.z * t;
  int cx = CellX(w, px);
  int cz = CellZ(w, pz);
  const int stepX = ray.direction.x > 0 ? 1 : -1, stepZ = ray.direction.z > 0 ? 1 : -1;
  const float dx = std::abs(ray.direction.x), dz = std::abs(ray.direction.z);
  const float deltaX = dx > 1e-9f ? w.cell / dx : 1e30f, deltaZ = dz > 1e-9f ? w.cell / dz : 1e30f;
  const float edgeX = w.originX + (cx + (stepX > 0 ? 1 : 0)) * w.cell;
  const float edgeZ = w.originZ + (cz + (stepZ > 0 ? 1 : 0)) * w.cell;
  float nextX = dx > 1e-9f ? (edgeX - ray.origin.x) / ray.direction.x : 1e30f;
  float nextZ = dz > 1e-9f ? (edgeZ - ray.origin.z) / ray.direction.z : 1e30f;
  while (true) {
    const int c = cz * w.cellsX + cx;
    for (int k = w.cellStart[c], end = k + w.cellCount[c]; k < end; ++k) test(w.cellItems[k]);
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
  Rigidbody* found = nullptr;
  c->gameObject().FindInParents([&found](const GameObject& g) {
    auto* b = g.GetComponent<Rigidbody>();
    if (b && b->isActiveAndEnabled()) found = b;
    return found != nullptr;
  });
  return found;
}

// Whether two convex shapes touch: alternate between nearest points until they meet or settle.
bool Touch(const ColliderFrame& a, const ColliderFrame& b) {
  const Bounds boundsB = b.WorldBounds();
  if (!a.WorldBounds().Intersects(boundsB)) return false;
  Vector3 p = a.ClosestPoint(boundsB.center());
  for (int i = 0; i < 6; ++i) {
    const Vector3 q = b.ClosestPoint(p);
    if ((q - p).sqrMagnitude() < 1e-6f) return true;
    const Vector3 next = a.ClosestPoint(q);
    if ((next - q).sqrMagnitude() < 1e-6f) return true;
    if ((next - p).sqrMagnitude() < 1e-10f) return false;
    p = next;
  }
  return false;
}

void Deliver(Collider* receiverShape, Collider* other) {
  GameObject& g = receiverShape->gameObject();
  GameObject* receivers[2] = {&g, nullptr};
  if (Rigidbody* body = BodyOf(receiverShape); body && &body->gameObject() != &g) receivers[1] = &body->gameObject();
  for (GameObject* r : receivers) {
    if (!r) continue;
    std::vector<Ref<Component>> targets;
    for (const auto& c : r->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
      Component* c = ref.get();
      // One destroyed this frame sits out the rest of the frame's hooks, this one too.
      if (!c || !c->isActiveAndEnabled() || c->isDestroyPending()) continue;
      try {
        c->OnTriggerEnter(*other);
      } catch (const std::exception& e) {
        Logging::Log(std::string(c->TypeName()) + ".OnTriggerEnter failed: " + e.what());
      }
    }
  }
}

void ReportTriggerEntries() {
  World& w = W();
  EnsureGrid();
  w.touchingNow.clear();
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;  // stays empty, unallocated, most frames
  const int n = static_cast<int>(w.colliders.size());
  for (int i = 0; i < n; ++i) {
    Collider* trigger = w.colliders[i];
    if (!trigger->isTrigger || !trigger->isActiveAndEnabled()) continue;
    const Rigidbody* triggerBody = BodyOf(trigger);
    // Gathered first: the visit walk must not be nested inside another one. Sorted, so the pairs
    // come out in registration order, whichever cell listed a collider first.
    w.near.clear();
    ForEachNear(w.boxes[i], [&](int j) { w.near.push_back(j); });
    std::sort(w.near.begin(), w.near.end());
    for (int j : w.near) {
      Collider* other = w.colliders[j];
      if (j == i || !other->isActiveAndEnabled()) continue;
      if (other->isTrigger && j < i) continue;  // each trigger pair once, from the earlier trigger
      const Rigidbody* otherBody = BodyOf(other);
      if (!triggerBody && !otherBody) continue;  // two still things never meet
      if (otherBody && otherBody == triggerBody) continue;
      if (!Touch(w.frames[i], w.frames[j])) continue;
      // Ascending by trigger, then by other: both loops run in registration order.
      const SerialPair pair{w.serials[i], w.serials[j]};
      w.touchingNow.push_back(pair);
      if (!std::binary_search(w.touching.begin(), w.touching.end(), pair)) entered.emplace_back(trigger, other);
    }
  }
  std::swap(w.touching, w.touchingNow);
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
  World& w = W();
  const Bounds box{center - Vector3{radius, radius, radius}, center + Vector3{radius, radius, radius}};
  w.found.clear();
  ForEachNear(box, [&](int i) {
    if ((w.frames[i].ClosestPoint(center) - center).sqrMagnitude() <= radius * radius &&
        Selected(w.colliders[i], layerMask, true, nullptr))
      w.found.push_back(i);
  });
  std::sort(w.found.begin(), w.found.end());  // indices ascend in registration order
  std::vector<Collider*> result;
  result.reserve(w.found.size());
  for (int i : w.found) result.push_back(w.colliders[i]);
  return result;
}

void Physics::SyncTransforms() { W().changed = true; }

const std::vector<StaticShape>& Physics::StaticShapes() {
  EnsureGrid();
  World& w = W();
  if (w.staticDirty) {
    // Taken again whenever colliders or bodies came or went, but a new version only when the
    // still shapes really differ: a grenade thrown or an enemy spawned must not rebuild the
    // body world's statics and the navigation mesh.
    w.nextStatics.clear();
    for (std::size_t i = 0; i < w.colliders.size(); ++i)
      if (w.isStatic[i]) w.nextStatics.push_back({w.frames[i], w.colliders[i]->gameObject().layer});
    if (!std::equal(w.nextStatics.begin(), w.nextStatics.end(), w.statics.begin(), w.statics.end(), SameShape)) {
      std::swap(w.statics, w.nextStatics);
      w.staticVersion = NextStaticVersion();
    }
    w.staticDirty = false;
  }
  return w.statics;
}

std::uint64_t Physics::StaticVersion() {
  StaticShapes();
  return W().staticVersion;
}

void Physics::Step() {
  // The step sees this frame's transforms, even when something queried earlier in the frame.
  W().changed = true;
  if (W().dynamics->Step(W().bodies, W().joints, Time::deltaTime)) W().changed = true;
  ReportTriggerEntries();
}

void Physics::Register(Collider* c) {
  Attach();
  World& w = W();
  if (std::find(w.colliders.begin(), w.colliders.end(), c) == w.colliders.end()) {
    w.colliders.push_back(c);
    w.serials.push_back(w.nextSerial++);
    w.listChanged = true;
  }
  w.changed = true;
}

void Physics::Unregister(Collider* c) {
  World& w = W();
  auto it = std::find(w.colliders.begin(), w.colliders.end(), c);
  if (it == w.colliders.end()) return;
  const auto index = it - w.colliders.begin();
  const std::uint64_t serial = w.serials[index];
  w.colliders.erase(it);
  w.serials.erase(w.serials.begin() + index);
  std::erase_if(w.touching, [serial](const SerialPair& p) { return p.first == serial || p.second == serial; });
  w.listChanged = true;
  w.changed = true;
}
void Physics::Register(Rigidbody* b) {
  Attach();
  World& w = W();
  auto& v = w.bodies;
  if (std::find(v.begin(), v.end(), b) == v.end()) v.push_back(b);
  // The colliders under it are no longer still geometry; the grid's lists stay as they are.
  w.bodiesChanged = true;
  w.changed = true;
}

void Physics::Unregister(Rigidbody* b) {
  World& w = W();
  auto& v = w.bodies;
  const auto before = v.size();
  v.erase(std::remove(v.begin(), v.end(), b), v.end());
  if (v.size() == before) return;
  w.dynamics->Forget(b);
  w.bodiesChanged = true;
  w.changed = true;
}

void Physics::Register(Joint* j) {
  Attach();
  auto& v = W().joints;
  if (std::find(v.begin(), v.end(), j) == v.end()) v.push_back(j);
}

void Physics::Unregister(Joint* j) {
  World& w = W();
  auto& v = w.joints;
  const auto before = v.size();
  v.erase(std::remove(v.begin(), v.end(), j), v.end());
  if (v.size() != before) w.dynamics->Forget(j);
}

int Physics::NewCollisionGroup() { return ++W().lastGroup; }

std::size_t Physics::dynamicBodyCount() { return W().dynamics->bodyCount(); }
std::size_t Physics::jointCount() { return W().dynamics->jointCount(); }

std::size_t Physics::colliderCount() { return W().colliders.size(); }

void Physics::ResetForProcessStart() {
  W() = World{};
  gravity = {0, -9.81f, 0};
}
