// One enemy's search for cover in a level of 2,000 colliders (boxes, spheres and capsules over a
// 200 m square, as in physics_bench), from each of 50 spots with the player 15 m away. A search
// runs when an enemy is alerted, at most once a second per enemy; a grenade may alert ten in
// one frame, which must stay within a fifth of a 60 Hz frame. Budget per search: 0.3 ms;
// budget_ratio is time / budget. found_share is the share of searches that found cover.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/EnemyAI.h"

namespace {

constexpr int kColliders = 2000;
constexpr int kSpots = 50;
constexpr double kBudgetNs = 0.3e6;

class Level {
 public:
  Level() {
    engine_.AddScene("Level", [](Scene& s) {
      std::mt19937 rng(7);
      std::uniform_real_distribution<float> spread(-100.f, 100.f), size(0.5f, 4.f);
      GameObject* floor = s.CreateRoot("Floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
      for (int i = 1; i < kColliders; ++i) {
        GameObject* g = s.CreateRoot("Thing" + std::to_string(i));
        g->transform().SetPosition({spread(rng), size(rng) * 0.5f, spread(rng)});
        g->transform().SetRotation(Quaternion::Euler(0, spread(rng) * 1.8f, 0));
        switch (i % 3) {
          case 0:
            g->AddComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)};
            break;
          case 1:
            g->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f;
            break;
          default:
            g->AddComponent<CapsuleCollider>();
            break;
        }
      }
    });
    engine_.Boot();
    engine_.Step(1.0 / 60);
    enemy_ = GameObject::Create("Enemy")->AddComponent<EnemyAI>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-90.f, 90.f), angle(0.f, 6.2831853f);
    for (int i = 0; i < kSpots; ++i) {
      const Vector3 at{spread(rng), 0, spread(rng)};
      const float a = angle(rng);
      const Vector3 player = at + Vector3{std::cos(a), 0, std::sin(a)} * 15.f;
      spots_.push_back({at, {player + Vector3{0, 1.65f, 0}, player + Vector3{0, 1.35f, 0}}});
    }
  }

  // Searches from spot `i`; true when it found cover.
  bool Search(int i) {
    // The enemy has no collider of its own here: moving it needs no refill of the grid.
    enemy_->transform().SetPosition(spots_[static_cast<std::size_t>(i)].first);
    return enemy_->cover().FindCover(spots_[static_cast<std::size_t>(i)].second).has_value();
  }

 private:
  Engine engine_;
  EnemyAI* enemy_ = nullptr;
  std::vector<std::pair<Vector3, EnemyCover::Threat>> spots_;
};

void BM_CoverSearchInALevel(benchmark::State& state) {
  Level level;
  int i = 0, found = 0, searches = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    found += level.Search(i) ? 1 : 0;
    ++searches;
    i = (i + 1) % kSpots;
  }
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() /
      searches;
  state.counters["ns_per_search"] = ns;
  state.counters["budget_ratio"] = ns / kBudgetNs;
  state.counters["found_share"] = static_cast<double>(found) / searches;
}
BENCHMARK(BM_CoverSearchInALevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
