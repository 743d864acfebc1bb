// 1,000 raycasts against a level of 2,000 colliders (boxes, spheres, capsules spread over a
// 200 m square, like a mission level with crates, walls and enemies), in the mix a busy frame of
// the game casts: 400 shots along the view (150 m), 300 enemy sight lines to a point within 30 m
// and 300 ground probes (1.5 m down). The second argument 1 includes the frame's refill of the
// query grid, 0 leaves it out. Budget: 1 ms; the budget_ratio counter is time / budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

void BM_ThousandRaycastsInALevel(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  Engine engine;
  engine.AddScene("Level", [colliders](Scene& s) {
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
  engine.Boot();
  engine.Step(1.0 / 60);

  std::mt19937 rng(11);
  std::uniform_real_distribution<float> spread(-100.f, 100.f), angle(0.f, 6.2831853f), pitch(-0.15f, 0.05f),
      near(5.f, 30.f);
  struct Cast {
    Vector3 origin, direction;
    float distance;
  };
  std::vector<Cast> rays;
  for (int i = 0; i < 400; ++i) {
    const float a = angle(rng);
    rays.push_back({{spread(rng), 1.6f, spread(rng)}, Vector3{std::cos(a), pitch(rng), std::sin(a)}.normalized(), 150.f});
  }
  for (int i = 0; i < 300; ++i) {
    const float a = angle(rng);
    const Vector3 eye{spread(rng), 1.6f, spread(rng)};
    const Vector3 target = eye + Vector3{std::cos(a), 0, std::sin(a)} * near(rng);
    rays.push_back({eye, (target - eye).normalized(), (target - eye).magnitude()});
  }
  for (int i = 0; i < 300; ++i) rays.push_back({{spread(rng), 1.f, spread(rng)}, {0, -1, 0}, 1.5f});
  long long hits = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (state.range(1)) ++Time::frameCount;  // a new frame: the grid is refilled at the first query, as in the game
    for (const Cast& c : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(c.origin, c.direction, hit, c.distance);
    }
  }
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() /
                    static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(hits);
  state.counters["ns_per_1000_rays"] = ns;
  state.counters["budget_ratio"] = ns / 1e6;
}

}  // namespace

BENCHMARK(BM_ThousandRaycastsInALevel)->Args({2000, 1})->Args({2000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
