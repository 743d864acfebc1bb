// A level of 2,000 colliders (boxes, spheres, capsules spread over a 200 m square, like a mission
// level with crates, walls and enemies) and 1,000 raycasts in the mix a busy frame of the game
// casts: 400 shots along the view (150 m), 300 enemy sight lines to a point within 30 m and 300
// ground probes (1.5 m down). Budget for a frame's queries: 1 ms; each budget_ratio counter is
// time / budget.
//
// BM_ThousandRaycastsInALevel: the second argument 1 includes the frame's refill of the query
// grid (its cells and every collider's cached frame), 0 casts on a filled grid.
// BM_GridRefillOfALevel: the refill alone, forced by Physics::SyncTransforms as after a
// teleport, with the argument's number of colliders moved before each one (the moving is not
// timed). Its refill_to_queries counter is the refill's time over the 1,000 queries' time, both
// measured in the same run; the refill should cost at most a quarter of the queries.
// BM_ThousandBulletRayTestsInALevel: the same rays through Bullet's rayTest over the same still
// level (Physics::StaticShapes made into static objects, as the body world makes them), beside
// the grid's queries timed in the same run: bullet_to_grid over 1 means the grid is the quicker.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kColliders = 2000;
constexpr double kBudgetNs = 1e6;

struct Cast {
  Vector3 origin, direction;
  float distance;
};

// The level, live in an engine, and the frame's rays.
class Level {
 public:
  explicit Level(int colliders) {
    engine_.AddScene("Level", [colliders](Scene& s) {
      std::mt19937 rng(7);
      std::uniform_real_distribution<float> spread(-100.f, 100.f), size(0.5f, 4.f);
      GameObject* floor = s.CreateRoot("Floor");
      floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
      for (int i = 1; i < colliders; ++i) {
        GameObject* g = s.CreateRoot("Thing" + std::to_string(i));
        g->transform().SetPosition({spread(rng), size(rng) * 0.5f, spread(rng)});
        g->transform().SetRotation(Quaternion::Euler(0, spread(rng) * 1.8f, 0));
        switch (i % 3) {
          case 0: g->AddComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)}; break;
          case 1: g->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f; break;
          default: g->AddComponent<CapsuleCollider>(); break;
        }
      }
    });
    engine_.Boot();
    engine_.Step(1.0 / 60);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-100.f, 100.f), angle(0.f, 6.2831853f), pitch(-0.15f, 0.05f),
        near(5.f, 30.f);
    for (int i = 0; i < 400; ++i) {
      const float a = angle(rng);
      rays_.push_back(
          {{spread(rng), 1.6f, spread(rng)}, Vector3{std::cos(a), pitch(rng), std::sin(a)}.normalized(), 150.f});
    }
    for (int i = 0; i < 300; ++i) {
      const float a = angle(rng);
      const Vector3 eye{spread(rng), 1.6f, spread(rng)};
      const Vector3 target = eye + Vector3{std::cos(a), 0, std::sin(a)} * near(rng);
      rays_.push_back({eye, (target - eye).normalized(), (target - eye).magnitude()});
    }
    for (int i = 0; i < 300; ++i) rays_.push_back({{spread(rng), 1.f, spread(rng)}, {0, -1, 0}, 1.5f});
  }

  // `count` of the things other than the ground, spread evenly through the level's list.
  std::vector<GameObject*> Things(int count) const {
    std::vector<GameObject*> things;
    const auto& roots = engine_.activeScene()->roots();
    for (int i = 0; i < count; ++i) {
      const std::size_t at = 1 + static_cast<std::size_t>(i) * (roots.size() - 1) / static_cast<std::size_t>(count);
      things.push_back(roots[at].get());
    }
    return things;
  }

  // The 1,000 rays; answers how many hit.
  long long CastAll() const {
    long long hits = 0;
    for (const Cast& c : rays_) {
      RaycastHit hit;
      hits += Physics::Raycast(c.origin, c.direction, hit, c.distance);
    }
    return hits;
  }
  const std::vector<Cast>& rays() const { return rays_; }

 private:
  Engine engine_;
  std::vector<Cast> rays_;
};

// A query that touches next to nothing, so timing it is timing the refill it sets off.
void RefillNow() {
  RaycastHit hit;
  benchmark::DoNotOptimize(Physics::Raycast({0, 1e6f, 0}, {0, 1, 0}, hit, 0.f));
}

double NanosecondsSince(std::chrono::steady_clock::time_point begin, double runs) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() / runs;
}

void BM_ThousandRaycastsInALevel(benchmark::State& state) {
  const Level level(static_cast<int>(state.range(0)));
  long long hits = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (state.range(1)) ++Time::frameCount;  // a new frame: the grid is refilled at the first query, as in the game
    hits += level.CastAll();
  }
  const double ns = NanosecondsSince(begin, static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(hits);
  state.counters["ns_per_1000_rays"] = ns;
  state.counters["budget_ratio"] = ns / kBudgetNs;
}

void BM_GridRefillOfALevel(benchmark::State& state) {
  const Level level(kColliders);
  const std::vector<GameObject*> movers = level.Things(static_cast<int>(state.range(0)));
  double refillNs = 0;
  long long refills = 0;
  for (auto _ : state) {
    // A running pace, back and forth, so the movers stay in the level and now and then cross
    // into the next cells. Moving them is left out of the time.
    const float step = (refills / 50) % 2 == 0 ? 0.1f : -0.1f;
    for (GameObject* g : movers) g->transform().localPosition.x += step;
    const auto begin = std::chrono::steady_clock::now();
    Physics::SyncTransforms();
    RefillNow();
    refillNs += NanosecondsSince(begin, 1);
    ++refills;
  }
  refillNs /= static_cast<double>(refills);

  // The queries on the filled grid, timed here too, so the ratio compares one run with itself.
  constexpr int kBatches = 200;
  long long hits = level.CastAll();
  const auto queriesBegin = std::chrono::steady_clock::now();
  for (int i = 0; i < kBatches; ++i) hits += level.CastAll();
  const double queriesNs = NanosecondsSince(queriesBegin, kBatches);
  benchmark::DoNotOptimize(hits);

  state.counters["ns_per_refill"] = refillNs;
  state.counters["budget_ratio"] = refillNs / kBudgetNs;
  state.counters["refill_to_queries"] = refillNs / queriesNs;
}

void BM_ThousandBulletRayTestsInALevel(benchmark::State& state) {
  const Level level(kColliders);
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  std::vector<BulletShape> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (const StaticShape& s : Physics::StaticShapes()) {
    shapes.push_back(MakeBulletShape(s.frame));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().shape.get());
    o->setWorldTransform(shapes.back().place);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  world.updateAabbs();
  const auto castAll = [&] {
    long long hits = 0;
    for (const Cast& c : level.rays()) {
      const btVector3 from = ToBullet(c.origin), to = ToBullet(c.origin + c.direction * c.distance);
      btCollisionWorld::ClosestRayResultCallback result(from, to);
      world.rayTest(from, to, result);
      hits += result.hasHit();
    }
    return hits;
  };
  long long hits = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) hits += castAll();
  const double ns = NanosecondsSince(begin, static_cast<double>(state.iterations()));

  constexpr int kBatches = 200;
  long long gridHits = level.CastAll();
  const auto gridBegin = std::chrono::steady_clock::now();
  for (int i = 0; i < kBatches; ++i) gridHits += level.CastAll();
  const double gridNs = NanosecondsSince(gridBegin, kBatches);
  benchmark::DoNotOptimize(hits);
  benchmark::DoNotOptimize(gridHits);
  // Both see the same level: the same rays hit.
  state.counters["hits_bullet"] = static_cast<double>(castAll());
  state.counters["hits_grid"] = static_cast<double>(level.CastAll());
  for (auto& o : objects) world.removeCollisionObject(o.get());

  state.counters["ns_per_1000_rays"] = ns;
  state.counters["budget_ratio"] = ns / kBudgetNs;
  state.counters["grid_ns_per_1000_rays"] = gridNs;
  state.counters["bullet_to_grid"] = ns / gridNs;
}

}  // namespace

BENCHMARK(BM_ThousandRaycastsInALevel)->Args({kColliders, 1})->Args({kColliders, 0})->Unit(benchmark::kMicrosecond);
// The argument: how many colliders move before each refill. None: a still level; 20: the player
// and a few enemies; all but the ground: the worst case, every frame and cell redone.
BENCHMARK(BM_GridRefillOfALevel)->ArgName("moved")->Arg(0)->Arg(20)->Arg(kColliders - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandBulletRayTestsInALevel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
