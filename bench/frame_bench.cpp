// One engine frame of a scene with 10,000 components on 1,000 objects, against the floor: a bare
// loop of virtual Update calls over the same components in the same order, timed in the same run
// with the two interleaved frame by frame. Three workloads:
//   OneType      every component the same type, updated in allocation order;
//   TwoTypes     two types with different Updates, mixed at random (the calls alternate targets);
//   HalfIdle     as TwoTypes, but half the components override no hook at all (the floor
//                calls only the components that have an Update: an idle one must cost nothing).
// Counters: ratio_to_floor (engine frame / floor, target <= 1.3), allocs_per_frame (heap
// allocations in a steady frame, target 0), budget_ratio (frame time / 1 ms budget).
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "AllocationCount.h"
#include "FrameFloor.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public Component {
 public:
  void Update() override { angle += Time::deltaTime * 90.f; }
  float angle = 0;
};

class Bobber : public Component {
 public:
  void Update() override { height = height * 0.5f + Time::deltaTime; }
  float height = 0;
};

// Overrides no hook: a marker, a holder of data.
class Idle : public Component {
 public:
  float data = 0;
};

enum class Workload { OneType, TwoTypes, HalfIdle };

void BM_Frame(benchmark::State& state, Workload workload) {
  constexpr int kComponents = 10000, kPerObject = 10;
  std::vector<Component*> updating;  // the floor's list: what has an Update, in creation order
  Engine engine;
  engine.AddScene("Bench", [&](Scene& s) {
    std::mt19937 rng(42);
    for (int i = 0; i < kComponents / kPerObject; ++i) {
      GameObject* g = s.CreateRoot("Object" + std::to_string(i));
      for (int j = 0; j < kPerObject; ++j) {
        const unsigned pick = workload == Workload::OneType ? 0 : rng() % (workload == Workload::HalfIdle ? 4 : 2);
        if (pick == 0) updating.push_back(g->AddComponent<Spinner>());
        else if (pick == 1) updating.push_back(g->AddComponent<Bobber>());
        else g->AddComponent<Idle>();
      }
    }
  });
  engine.Boot();
  engine.Step(1.0 / 60);  // builds the scene and runs every Start
  engine.Step(1.0 / 60);

  using Clock = std::chrono::steady_clock;
  double frameNs = 0, floorNs = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = AllocationCount();
    const auto t0 = Clock::now();
    engine.Step(1.0 / 60);
    const auto t1 = Clock::now();
    allocations += AllocationCount() - before;
    CallUpdates(updating);
    const auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    floorNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] = frameNs / n;
  state.counters["ns_floor"] = floorNs / n;
  state.counters["ratio_to_floor"] = floorNs > 0 ? frameNs / floorNs : 0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["budget_ratio"] = frameNs / n / 1e6;
  state.counters["updating"] = static_cast<double>(updating.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_Frame, OneType, Workload::OneType)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, TwoTypes, Workload::TwoTypes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, HalfIdle, Workload::HalfIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
