// The navigation mesh and the crowd on the three mission environments of content/levels.json.
//
// BM_BuildTheMeshOfEachEnvironment/<template>: Navigation::Build() for one environment copied
// into a live scene, its colliders already listed (the mesh's own work: triangles, Recast,
// Detour). Budget 100 ms on one core, so building the mesh fits the mission's loading screen.
// BM_CrowdHuntingAMovingTarget: one navigation step of 30 agents that chase one target walking a
// circle, with every agent given the target's new place each frame, as a hunting enemy does, on
// the environment with the largest mesh. Budget 0.15 ms of the frame.
// Each budget_ratio counter is time / budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessStart.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Logging.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "scenes/LevelContent.h"
#include "scenes/ScenePieces.h"

namespace {

constexpr double kBuildBudgetNs = 100e6;
constexpr double kCrowdBudgetNs = 0.15e6;
constexpr int kHunters = 30;

std::filesystem::path ContentFolder() {
  const char* dir = std::getenv("REDMARCH_CONTENT_DIR");
  return dir ? dir : std::filesystem::path(REDMARCH_SOURCE_DIR) / "content";
}

const LevelSet& Levels() {
  static const LevelSet set = LoadLevelSet(ContentFolder());
  return set;
}

// One environment copied into the live scene of a fresh engine, with fresh physics and
// navigation worlds.
class Arena {
 public:
  explicit Arena(const EnvironmentData& environment) {
    ProcessStart::ResetAll();
    engine_ = std::make_unique<Engine>();
    engine_->AddScene("Arena", [](Scene& s) { s.CreateRoot("Arena"); });
    engine_->Boot();
    engine_->Step(1.0 / 60);
    Object::Instantiate(*EnvironmentPrefab(environment), Vector3::zero(), Quaternion::identity());
    Physics::StaticShapes();  // the collision world lists them now, not inside the timing
  }
  ~Arena() {
    engine_.reset();
    Navigation::ResetForProcessStart();
  }
  Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<Engine> engine_;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_BuildTheMeshOfEachEnvironment(benchmark::State& state) {
  const EnvironmentData& environment = Levels().environments[state.range(0)];
  Arena arena(environment);
  double totalNs = 0;
  for (auto _ : state) {
    Navigation::ResetForProcessStart();  // forgets the mesh; the colliders stay
    const auto start = std::chrono::steady_clock::now();
    const bool built = Navigation::Build();
    const double ns = Milliseconds(std::chrono::steady_clock::now() - start) * 1e6;
    if (!built) state.SkipWithError("no mesh");
    state.SetIterationTime(ns / 1e9);
    totalNs += ns;
  }
  const NavMeshStats& stats = Navigation::lastBuild();
  state.SetLabel(environment.name);
  state.counters["budget_ratio"] =
      totalNs / static_cast<double>(state.iterations()) / kBuildBudgetNs;
  state.counters["triangles"] = stats.triangles;
  state.counters["cells"] = static_cast<double>(stats.cellsX) * stats.cellsZ;
  state.counters["polygons"] = stats.polygons;
}
BENCHMARK(BM_BuildTheMeshOfEachEnvironment)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The environment whose mesh has the most polygons: the most for paths to search.
int LargestEnvironment() {
  int best = 0, most = -1;
  for (int i = 0; i < 3; ++i) {
    Arena arena(Levels().environments[i]);
    Navigation::Build();
    if (Navigation::lastBuild().polygons > most) {
      most = Navigation::lastBuild().polygons;
      best = i;
    }
  }
  return best;
}

void BM_CrowdHuntingAMovingTarget(benchmark::State& state) {
  const int index = LargestEnvironment();
  Arena arena(Levels().environments[index]);
  Navigation::Build();
  // The hunters spread on a ring round the middle, each on the mesh.
  std::vector<NavAgent*> hunters;
  GameObject* root = arena.engine().activeScene()->roots().front().get();
  for (int i = 0; i < kHunters; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kHunters;
    Vector3 at;
    if (!Navigation::SamplePosition({std::cos(a) * 45, 0, std::sin(a) * 45}, 10, at)) continue;
    GameObject* g = root->AddChild("Hunter" + std::to_string(i));
    g->transform().SetPosition(at);
    hunters.push_back(g->AddComponent<NavAgent>());
  }
  double t = 0;
  auto frame = [&] {
    t += 1.0 / 60;
    const Vector3 target{static_cast<float>(std::cos(t * 0.1) * 20), 0,
                         static_cast<float>(std::sin(t * 0.1) * 20)};
    for (NavAgent* h : hunters) h->SetDestination(target);
    Time::deltaTime = 1.f / 60;
    Navigation::Step();
  };
  for (int i = 0; i < 600; ++i) frame();  // ten seconds in: paths planned, the hunt under way
  double totalNs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const double ns = Milliseconds(std::chrono::steady_clock::now() - start) * 1e6;
    state.SetIterationTime(ns / 1e9);
    totalNs += ns;
  }
  state.SetLabel(Levels().environments[index].name);
  state.counters["budget_ratio"] =
      totalNs / static_cast<double>(state.iterations()) / kCrowdBudgetNs;
  state.counters["agents"] = static_cast<double>(hunters.size());
  // That the hunt is real: agents walking a path, and how fast on average.
  double walking = 0, speed = 0;
  for (NavAgent* h : hunters) {
    walking += h->hasPath() ? 1 : 0;
    speed += h->velocity().magnitude();
  }
  state.counters["with_path"] = walking;
  state.counters["mean_speed"] = speed / static_cast<double>(hunters.size());
}
BENCHMARK(BM_CrowdHuntingAMovingTarget)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
