// One frame of a scene with 10,000 active components, each with an Update.
// Budget: 1 ms per frame (6 % of a 60 Hz frame); the budget_ratio counter is time / budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public Component {
 public:
  void Update() override { angle += Time::deltaTime * 90.f; }
  float angle = 0;
};

void BM_FrameWith10kUpdates(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  Engine engine;
  engine.AddScene("Bench", [components](Scene& s) {
    // 10 components on each object, as a busy scene spreads them.
    for (int i = 0; i < components / 10; ++i) {
      GameObject* g = s.CreateRoot("Object" + std::to_string(i));
      for (int j = 0; j < 10; ++j) g->AddComponent<Spinner>();
    }
  });
  engine.Boot();
  engine.Step(1.0 / 60);  // builds the scene and runs every Start
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step(1.0 / 60);
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() /
                    static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] = ns;
  state.counters["budget_ratio"] = ns / 1e6;
}

}  // namespace

BENCHMARK(BM_FrameWith10kUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
